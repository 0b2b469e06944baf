/*
 * Draws into the kit's active page with palette ramps, integer arithmetic and seeded noise, so
 * equal calls on an equal page give equal pictures. Shaded shapes work out a brightness level per
 * pixel, Dither turns level and position into a palette colour, and Put clips it to the screen.
 * Several routines first read the page through Get, ShadeOf and RampOf and decide from what lies
 * there, so the order of calls shapes the result. Planets and balls share one scheme in which 256
 * stands for a length of 1: NormalAt gives the surface direction, LightZ completes the light and
 * Lambert combines them.
 */
#include "canvas.h"

#include <algorithm>
#include <vector>

#include "platform/kit/kit.h"

namespace zorbles::art {
namespace {

// Thresholds 0..15, each used once, so a remainder of n sixteenths raises n of the 16 cells to the
// next shade, spread evenly.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
constexpr int kUnit = 256;  // radius of a sphere in its own coordinates

// Rounds down for negative a too, given b above 0: -1 over 48 gives -1 where plain division gives
// 0. Noise needs this to keep its cells the same size across 0 and its fractions from going
// negative.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int Lattice(int ix, int iy, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(ix) * 374761393u + static_cast<std::uint32_t>(iy) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<int>((h ^ (h >> 16)) & 255u);
}

// Smoothstep of a fraction in 1/256, as 0..256.
int Smooth(int f) { return f * f * (768 - 2 * f) / 65536; }

int Lerp(int a, int b, int t) { return a + (b - a) * t / 256; }

struct SurfacePoint {
  int nx, ny, nz;  // unit normal, times 256
};

// The normal of a sphere of radii rx, ry at (x, y), or false outside it.
bool NormalAt(int x, int y, int cx, int cy, int rx, int ry, SurfacePoint& p) {
  // nx and ny are set even for a point outside, but nz is not, so p is complete only when the
  // result is true.
  p.nx = (x - cx) * kUnit / std::max(rx, 1);
  p.ny = (y - cy) * kUnit / std::max(ry, 1);
  const int d2 = p.nx * p.nx + p.ny * p.ny;
  if (d2 > kUnit * kUnit) return false;
  p.nz = Isqrt(kUnit * kUnit - d2);
  return true;
}

// Fills in the depth that makes the light 256 long: (-200, -80) gives 138. If lx and ly are
// already longer than that, the depth is 0 and the light comes from the side.
int LightZ(int lx, int ly) { return Isqrt(std::max(0, kUnit * kUnit - lx * lx - ly * ly)); }

// -256 .. 256: how squarely the surface faces the light.
int Lambert(const SurfacePoint& p, int lx, int ly, int lz) { return (p.nx * lx + p.ny * ly + p.nz * lz) / kUnit; }

void SetInk(std::uint8_t colour) { kit::SetColor(colour); }

}  // namespace

// An xorshift generator: a state of 0 would stay 0 for ever, so the state must be non-zero.
std::uint32_t Prng::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// n below 1 returns 0 without taking a number from the sequence, so Between with hi below lo gives
// lo.
int Prng::Below(int n) { return n < 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

int Prng::Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

kit::Page& Canvas() { return *kit::Kit().Active(); }

void Put(int x, int y, std::uint8_t colour) {
  if (x >= 0 && x < kit::kScreenW && y >= 0 && y < kit::kScreenH) Canvas()[y * kit::kScreenW + x] = colour;
}

std::uint8_t Get(int x, int y) {
  if (x < 0 || x >= kit::kScreenW || y < 0 || y >= kit::kScreenH) return 0;
  return Canvas()[y * kit::kScreenW + x];
}

// Level 100 is shade 6 with remainder 4, so 4 pixels of each 4 by 4 block get shade 7. The pattern
// is tied to screen position, so neighbouring fills join without a seam.
std::uint8_t Dither(Ramp ramp, int level, int x, int y) {
  level = std::clamp(level, 0, 255);
  int shade = level / 16;
  if (level % 16 > kBayer[y & 3][x & 3]) ++shade;
  return Shade(ramp, shade);
}

// Colours below the ramps give -1 here but ramp 0 from RampOf, so a caller has to compare with
// kFirstRampColour before relying on RampOf.
int ShadeOf(std::uint8_t colour) { return colour < kFirstRampColour ? -1 : (colour - kFirstRampColour) % kShades; }

Ramp RampOf(std::uint8_t colour) {
  return static_cast<Ramp>(colour < kFirstRampColour ? 0 : (colour - kFirstRampColour) / kShades);
}

int Isqrt(std::int64_t value) {
  if (value <= 0) return 0;
  // Finds the root one binary digit at a time, rounding down: for 10 the bits 4 and 1 are tried
  // and root goes to 4, then 3. Values are 64-bit because FillEllipse passes ry * ry * 65536, too
  // big for 32 bits from ry = 182.
  std::int64_t root = 0, bit = std::int64_t{1} << 62;
  while (bit > value) bit >>= 2;
  while (bit != 0) {
    if (value >= root + bit) {
      value -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
    bit >>= 2;
  }
  return static_cast<int>(root);
}

// Bhaskara's rational approximation, good to about 0.2%.
int Sin(int degrees) {
  int d = ((degrees % 360) + 360) % 360;
  const int sign = d >= 180 ? -1 : 1;
  d %= 180;
  // At 30 degrees p is 4500 and the result 18432000 / 36000 = 512; at 90 it is 1024, the scale
  // callers divide by.
  const int p = d * (180 - d);
  return sign * (4 * p * 1024) / (40500 - p);
}

int Cos(int degrees) { return Sin(degrees + 90); }

int Atan2(int y, int x) {
  if (x == 0 && y == 0) return 0;
  const int ax = std::abs(x), ay = std::abs(y);
  // atan(z) for 0 <= z <= 1 as 45 z + 15.7 z (1 - z), in degrees, with z in 1/1024.
  const int z = std::min(ax, ay) * 1024 / std::max(ax, ay);
  // The angle is found in the first eighth of the circle, then mirrored into place: y = -10, x =
  // 10 gives 45, then 360 - 45 = 315. The final remainder turns 360 into 0.
  int a = (45 * z + 16 * z * (1024 - z) / 1024) / 1024;
  if (ay > ax) a = 90 - a;
  if (x < 0) a = 180 - a;
  if (y < 0) a = 360 - a;
  return a % 360;
}

int Noise(int x, int y, int cell, std::uint32_t seed) {
  cell = std::max(cell, 1);
  const int ix = FloorDiv(x, cell), iy = FloorDiv(y, cell);
  const int fx = Smooth((x - ix * cell) * 256 / cell), fy = Smooth((y - iy * cell) * 256 / cell);
  const int top = Lerp(Lattice(ix, iy, seed), Lattice(ix + 1, iy, seed), fx);
  const int bottom = Lerp(Lattice(ix, iy + 1, seed), Lattice(ix + 1, iy + 1, seed), fx);
  return Lerp(top, bottom, fy);
}

int Fractal(int x, int y, int cell, int octaves, std::uint32_t seed) {
  int sum = 0, weight = 0, amplitude = 256;
  // Each octave halves the cell and the weight. Dividing by the total weight keeps the result in
  // 0..255 around a middle of 128, which callers subtract. A cell that reaches 0 ends the loop
  // early.
  for (int o = 0; o < octaves && cell >= 1; ++o) {
    sum += Noise(x, y, cell, seed + static_cast<std::uint32_t>(o) * 101u) * amplitude;
    weight += amplitude;
    amplitude /= 2;
    cell /= 2;
  }
  return weight > 0 ? sum / weight : 128;
}

void FillGradient(kit::Rect r, Ramp ramp, int topLevel, int bottomLevel) {
  const int h = std::max(r.maxY - r.minY, 1);
  for (int y = r.minY; y <= r.maxY; ++y) {
    const int level = topLevel + (bottomLevel - topLevel) * (y - r.minY) / h;
    for (int x = r.minX; x <= r.maxX; ++x) Put(x, y, Dither(ramp, level, x, y));
  }
}

void Stars(Prng& prng, kit::Rect area, int count) {
  constexpr Ramp kTints[] = {Ramp::kGrey, Ramp::kGrey, Ramp::kSpace, Ramp::kIce, Ramp::kGold, Ramp::kPink};
  for (int i = 0; i < count; ++i) {
    const int x = prng.Between(area.minX, area.maxX), y = prng.Between(area.minY, area.maxY);
    const int kind = prng.Below(100);
    const Ramp tint = kTints[prng.Below(6)];
    const std::uint8_t under = Get(x, y);
    // A skipped star has used four random numbers, a drawn one up to five, so a change to the
    // picture beneath moves the stars that follow.
    if (under != kBlack && ShadeOf(under) > 3) continue;
    if (kind < 68) {
      Put(x, y, Shade(tint, prng.Between(5, 9)));
    } else if (kind < 93) {
      Put(x, y, Shade(tint, prng.Between(11, 15)));
    } else if (kind < 98) {
      Put(x, y, Shade(tint, 15));
      for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        if (ShadeOf(Get(x + dx, y + dy)) <= 3) Put(x + dx, y + dy, Shade(tint, 8));
    } else {
      Glint(x, y, prng.Between(3, 6), tint);
    }
  }
}

void Glint(int x, int y, int arm, Ramp ramp) {
  for (int d = arm; d >= 1; --d) {
    const std::uint8_t c = Shade(ramp, 15 - (d * 10) / arm);
    Put(x - d, y, c);
    Put(x + d, y, c);
    Put(x, y - d * 5 / 6, c);
    Put(x, y + d * 5 / 6, c);
  }
  Put(x, y, kWhite);
}

void Nebula(int cx, int cy, int rx, int ry, Ramp ramp, int strength, std::uint32_t seed) {
  for (int y = cy - ry; y <= cy + ry; ++y) {
    for (int x = cx - rx; x <= cx + rx; ++x) {
      const int dx = (x - cx) * 256 / std::max(rx, 1), dy = (y - cy) * 256 / std::max(ry, 1);
      const int d = (dx * dx + dy * dy) / 256;
      if (d >= 256) continue;
      const int fade = 256 - d;
      const int n = Fractal(x, y, 48, 5, seed);
      // Noise under 80 leaves holes, and fade thins the cloud to nothing at its rim. With n = 160
      // at the centre and strength 255 the level is 160 * 255 / 256 = 159.
      const int level = (n - 80) * 2 * fade / 256 * strength / 256;
      if (level <= 8) continue;
      const std::uint8_t under = Get(x, y);
      const int underLevel = under == kBlack ? 0 : ShadeOf(under) * 16;
      // Stars and clouds of another ramp that are at least this bright stay as they are; pixels of
      // the same ramp can be lightened but not darkened.
      if (under >= kFirstRampColour && RampOf(under) != ramp && underLevel >= level) continue;
      if (level > underLevel || RampOf(under) != ramp) Put(x, y, Dither(ramp, std::max(level, underLevel), x, y));
    }
  }
}

void Glow(int cx, int cy, int rx, int ry, Ramp ramp, int peak) {
  for (int y = cy - ry; y <= cy + ry; ++y) {
    for (int x = cx - rx; x <= cx + rx; ++x) {
      const int dx = (x - cx) * 256 / std::max(rx, 1), dy = (y - cy) * 256 / std::max(ry, 1);
      const int d = (dx * dx + dy * dy) / 256;
      if (d >= 256) continue;
      // Squaring makes the light fall off quickly: halfway out it is 192 * 192 / 256 = 144, or 56%
      // of the peak.
      const int fall = (256 - d) * (256 - d) / 256;
      const int level = peak * fall / 256;
      const std::uint8_t under = Get(x, y);
      const int underLevel = under == kBlack ? 0 : ShadeOf(under) * 16;
      if (under >= kFirstRampColour && RampOf(under) == ramp) {
        if (level > underLevel) Put(x, y, Dither(ramp, (level + underLevel) / 2 + underLevel / 2, x, y));
      } else if (level > 20 && (under == kBlack || underLevel < level)) {
        Put(x, y, Dither(ramp, level, x, y));
      }
    }
  }
}

void FillEllipse(int cx, int cy, int rx, int ry, std::uint8_t colour) {
  SetInk(colour);
  rx = std::max(rx, 0);
  ry = std::max(ry, 0);
  for (int dy = -ry; dy <= ry; ++dy) {
    // The root is taken at 256 times the scale to keep fractions: rx = 4, ry = 2, dy = 1 gives 4 *
    // 443 / 512 = 3. A height of 0 draws one full row.
    const int half = ry == 0 ? rx : rx * Isqrt(std::int64_t{ry} * ry * 256 * 256 - std::int64_t{dy} * dy * 256 * 256) / (ry * 256);
    kit::FillRect(cx - half, cx + half, cy + dy, cy + dy);
  }
}

void FillPolygon(std::initializer_list<std::pair<int, int>> points, std::uint8_t colour) {
  const std::vector<std::pair<int, int>> p(points);
  if (p.size() < 3) return;
  int top = p[0].second, bottom = p[0].second;
  for (const auto& q : p) {
    top = std::min(top, q.second);
    bottom = std::max(bottom, q.second);
  }
  SetInk(colour);
  std::vector<int> crossings;
  for (int y = top; y <= bottom; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < p.size(); ++i) {
      const auto [x0, y0] = p[i];
      const auto [x1, y1] = p[(i + 1) % p.size()];
      // Counting just one end of an edge keeps the crossings in pairs where two edges share a
      // vertex. It also rejects level edges, for which y1 - y0 would be 0.
      if ((y0 <= y && y < y1) || (y1 <= y && y < y0)) crossings.push_back(x0 + (y - y0) * (x1 - x0) / (y1 - y0));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) kit::FillRect(crossings[i], crossings[i + 1], y, y);
  }
  // Points on the bottom edge are not crossed by a half-open test: draw the polygon's outline too.
  for (std::size_t i = 0; i < p.size(); ++i) {
    kit::MoveTo(p[i].first, p[i].second);
    kit::DrawLineTo(p[(i + 1) % p.size()].first, p[(i + 1) % p.size()].second);
  }
}

void Plate(kit::Rect r, Ramp ramp, int face, int depth) {
  SetInk(Shade(ramp, face));
  kit::FillRect(r.minX, r.maxX, r.minY, r.maxY);
  for (int d = 0; d < depth; ++d) {
    SetInk(Shade(ramp, face + 4 - d));
    kit::FillRect(r.minX + d, r.maxX - d, r.minY + d, r.minY + d);
    kit::FillRect(r.minX + d, r.minX + d, r.minY + d, r.maxY - d);
    SetInk(Shade(ramp, face - 5 + d));
    // Starting one pixel in leaves the corner to the light edge. With face 10 and depth 2 the
    // light edges are 14 and 13, the dark ones 5 and 6.
    kit::FillRect(r.minX + d + 1, r.maxX - d, r.maxY - d, r.maxY - d);
    kit::FillRect(r.maxX - d, r.maxX - d, r.minY + d + 1, r.maxY - d);
  }
}

void Lighten(int x, int y, int shades, Ramp ramp) {
  if (x < 0 || x >= kit::kScreenW || y < 0 || y >= kit::kScreenH || shades <= 0) return;
  const std::uint8_t c = Get(x, y);
  Put(x, y, c < kFirstRampColour ? Shade(ramp, shades) : Shade(RampOf(c), ShadeOf(c) + shades));
}

void Darken(kit::Rect r, int shades) {
  for (int y = std::max(r.minY, 0); y <= std::min(r.maxY, kit::kScreenH - 1); ++y)
    for (int x = std::max(r.minX, 0); x <= std::min(r.maxX, kit::kScreenW - 1); ++x) {
      const std::uint8_t c = Get(x, y);
      Put(x, y, c < kFirstRampColour ? std::uint8_t{kBlack} : Shade(RampOf(c), ShadeOf(c) - shades));
    }
}

void Hills(int base, int amplitude, int cell, Ramp ramp, int topLevel, int bottomLevel, std::uint32_t seed) {
  for (int x = 0; x < kit::kScreenW; ++x) {
    const int top = base + (Fractal(x, 0, cell, 3, seed) - 128) * amplitude / 128;
    const int depth = std::max(kit::kScreenH - 1 - top, 1);
    for (int y = std::max(top, 0); y < kit::kScreenH; ++y) {
      // The gradient is measured from the real top, even when that is above the screen, so
      // clipping doesn't shift it.
      int level = topLevel + (bottomLevel - topLevel) * (y - top) / depth;
      level += (Fractal(x * 2, y * 3, 12, 2, seed + 3) - 128) / 4;
      if (y == top) level += 60;
      Put(x, y, Dither(ramp, level, x, y));
    }
  }
}

void Rivet(int x, int y) {
  Put(x, y, Shade(Ramp::kMetal, 14));
  Put(x + 1, y, Shade(Ramp::kMetal, 9));
  Put(x, y + 1, Shade(Ramp::kMetal, 9));
  Put(x + 1, y + 1, Shade(Ramp::kMetal, 3));
}

void DrawPlanet(const Planet& planet) {
  const int rx = planet.r, ry = std::max(planet.r * 5 / 6, 1);
  const int lx = planet.lightX, ly = planet.lightY, lz = LightZ(lx, ly);
  Prng craters(planet.seed);
  struct Crater {
    int x, y, r;
  };
  // Craters are held in surface units, not pixels. Braced values are evaluated left to right, so
  // the random draws for x, y and r keep a fixed order.
  std::vector<Crater> holes;
  if (planet.surface == Surface::kCraters)
    for (int i = 0; i < 26; ++i) holes.push_back({craters.Between(-230, 230), craters.Between(-230, 230), craters.Between(12, 60)});

  // The margin of a sixth of the radius makes room for the haze, which reaches 32 / 256, an
  // eighth.
  const int y0 = std::max(planet.cy - ry - ry / 6 - 2, 0), y1 = std::min(planet.cy + ry + ry / 6 + 2, kit::kScreenH - 1);
  const int x0 = std::max(planet.cx - rx - rx / 6 - 2, 0), x1 = std::min(planet.cx + rx + rx / 6 + 2, kit::kScreenW - 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      SurfacePoint p;
      if (!NormalAt(x, y, planet.cx, planet.cy, rx, ry, p)) {
        if (!planet.atmosphere) continue;
        // A thin lit haze just outside the rim.
        const int nx = (x - planet.cx) * kUnit / rx, ny = (y - planet.cy) * kUnit / ry;
        const int d = Isqrt(nx * nx + ny * ny) - kUnit;
        if (d <= 0 || d > 32) continue;
        // The added 40 keeps a faint haze on the dark side: at d = 1 it gives 31 * 40 / 32 = 38,
        // then 38 * 170 / 300 = 21, just over the cut-off.
        const int lit = std::max(0, (nx * lx + ny * ly) / kUnit) + 40;
        const int level = (32 - d) * lit / 32 * 170 / 300;
        if (level > 20 && ShadeOf(Get(x, y)) * 16 < level) Put(x, y, Dither(planet.ramp, level, x, y));
        continue;
      }
      const int lambert = Lambert(p, lx, ly, lz);
      int level = planet.ambient + std::max(0, lambert) * (228 - planet.ambient) / kUnit;
      Ramp ramp = planet.ramp;
      // Surface coordinates that turn with the globe: x across the face is squeezed at the rim.
      const int u = p.nx * kUnit / std::max(p.nz + 64, 1), v = p.ny;
      // The 64 added to nz limits the squeeze in u: it is 0.8 of nx at the centre and reaches 1024
      // at the rim, where nz is 0.
      switch (planet.surface) {
        case Surface::kSmooth: level += (Fractal(x, y, 16, 3, planet.seed) - 128) / 8; break;
        case Surface::kBands: {
          const int wobble = (Fractal(x * 2, y * 3, 24, 3, planet.seed) - 128) / 3;
          const int band = Sin(v * 5 + wobble);
          level = level * (256 + band / 6) / 256;
          if (band > 620) ramp = planet.second;
          break;
        }
        case Surface::kLand: {
          // The three tests build up: ice replaces land, cloud replaces ice, and each brightness
          // factor applies on top of the last. Noise moves the edge of the ice between 215 and 226
          // of 256.
          const int n = Fractal(u + 400, v + 400, 90, 5, planet.seed);
          if (n > 136) {
            ramp = planet.second;
            level = level * (220 + (n - 136)) / 256;
          }
          if (p.ny * p.ny > 215 * 215 + Fractal(u, v, 30, 2, planet.seed + 9) * 20) {
            ramp = Ramp::kIce;
            level = level * 300 / 256;
          }
          const int cloud = Fractal(u * 2 + 900, v + 900, 70, 4, planet.seed + 5);
          if (cloud > 168) {
            ramp = Ramp::kGrey;
            level = level * (250 + (cloud - 168) * 2) / 256;
          }
          break;
        }
        case Surface::kCraters: {
          level += (Fractal(u, v, 40, 4, planet.seed) - 128) / 5;
          for (const Crater& c : holes) {
            const int dx = u - c.x, dy = v - c.y;
            const int dist = Isqrt(dx * dx + dy * dy);
            if (dist < c.r) {
              const int facing = (dx * lx + dy * ly) / std::max(c.r, 1);
              level += facing / 6 - 10;
            } else if (dist < c.r + c.r / 4 + 2) {
              level += 12;
            }
          }
          break;
        }
        case Surface::kSwirl: {
          const int n = Fractal(x + Sin(y * 4) / 40, y, 28, 4, planet.seed);
          const int swirl = Sin(v * 3 + n * 3 + u);
          level = level * (240 + swirl / 10) / 256;
          if (swirl > 500) ramp = planet.second;
          break;
        }
      }
      // Rim light: the edge of the lit side glows a little.
      if (p.nz < 60 && lambert > -40) level += (60 - p.nz) / 2;
      Put(x, y, Dither(ramp, level, x, y));
    }
  }
}

void DrawRing(const Planet& planet, int innerR, int outerR, int tilt, Ramp ramp) {
  const int ry = std::max(planet.r * 5 / 6, 1);
  const int ringRy = std::max(outerR * tilt / 256, 1);
  for (int y = std::max(planet.cy - ringRy - 1, 0); y <= std::min(planet.cy + ringRy + 1, kit::kScreenH - 1); ++y) {
    for (int x = std::max(planet.cx - outerR, 0); x <= std::min(planet.cx + outerR, kit::kScreenW - 1); ++x) {
      const int dx = x - planet.cx, dy = y - planet.cy;
      // Dividing dy by tilt / 256 undoes the flattening, so q is a distance in the ring's own
      // plane: dy = 10 at tilt 52 counts as 49.
      const int q = Isqrt(dx * dx + (dy * 256 / std::max(tilt, 1)) * (dy * 256 / std::max(tilt, 1)));
      if (q < innerR || q > outerR) continue;
      SurfacePoint p;
      const bool onGlobe = NormalAt(x, y, planet.cx, planet.cy, planet.r, ry, p);
      // Above the centre the ring passes behind the globe; from the centre down it is in front and
      // gets drawn. That front part shows only if this runs after DrawPlanet.
      if (onGlobe && dy < 0) continue;
      const int across = (q - innerR) * 256 / std::max(outerR - innerR, 1);
      if (across > 150 && across < 168) continue;  // the gap between the inner and the outer ring
      int level = 150 + Sin(across * 9) / 16 + Sin(across * 23) / 28;
      level += -dx * 40 / std::max(outerR, 1);
      // The globe's shadow falls across the ring behind it, away from the light.
      if (!onGlobe && dy > 0 && dx > 0 && dx < planet.r * 3 / 4) level -= 70;
      Put(x, y, Dither(ramp, level, x, y));
    }
  }
}

void DrawBall(int cx, int cy, int rx, int ry, Ramp ramp, int darkest, int brightest) {
  constexpr int kLx = -110, kLy = -150;
  const int lz = LightZ(kLx, kLy);
  for (int y = cy - ry; y <= cy + ry; ++y) {
    for (int x = cx - rx; x <= cx + rx; ++x) {
      SurfacePoint p;
      if (!NormalAt(x, y, cx, cy, rx, ry, p)) continue;
      const int lambert = Lambert(p, kLx, kLy, lz);
      // Adding 60 carries the light a little past the edge of shadow, and 316 = 256 + 60 makes
      // full light land on brightest * 16.
      int level = darkest * 16 + std::max(0, lambert + 60) * (brightest - darkest) * 16 / 316;
      // The highlight is kept for balls that may reach shade 14, so the dim disc of a badge (1 to
      // 5) has none.
      if (lambert > 236 && brightest >= 14) level = 255;
      Put(x, y, Dither(ramp, level, x, y));
    }
  }
}

}  // namespace zorbles::art
