// High score backgrounds. The game writes the title at y 0, twenty lines across the whole width
// from y 14 to 173 and two more at y 178 and 190, in colours 11..15: everything stays dark and
// calm so that light text reads anywhere, yet every part differs a little from every other, since
// the puzzle test takes these pictures too.
#include <algorithm>

#include "canvas.h"
#include "pictures.h"
#include "platform/kit/kit.h"
#include "sprites.h"

namespace zorbles::art {
namespace {

// Nothing on these pictures is brighter than this shade, nor than this brightness (0..63).
constexpr int kDimmest = 7;
constexpr int kBrightest = 14;

int Brightness(std::uint8_t colour) {
  const kit::Palette& p = MasterPalette();
  return (54 * p[colour * 3] + 183 * p[colour * 3 + 1] + 18 * p[colour * 3 + 2]) / 255;
}

void DimStars(Prng& prng, int count) {
  for (int i = 0; i < count; ++i) {
    const int x = prng.Between(0, 319), y = prng.Between(0, 199);
    const Ramp ramp = prng.Below(3) == 0 ? Ramp::kViolet : Ramp::kSpace;
    Put(x, y, Shade(ramp, prng.Between(5, kDimmest)));
  }
}

void KeepDim() {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const std::uint8_t c = Get(x, y);
      if (c == kBlack) continue;
      // Standard colours (the sprites' white glints) become grey.
      const Ramp ramp = c < kFirstRampColour ? Ramp::kGrey : RampOf(c);
      int shade = c < kFirstRampColour ? kDimmest : std::min(ShadeOf(c), kDimmest);
      while (shade > 0 && Brightness(Shade(ramp, shade)) > kBrightest) --shade;
      Put(x, y, Shade(ramp, shade));
    }
}

// A spiral galaxy seen at a slant, its two arms winding out from a soft core.
void Galaxy(int cx, int cy, int radius, Ramp ramp, std::uint32_t seed) {
  for (int y = cy - radius; y <= cy + radius; ++y)
    for (int x = cx - radius * 2; x <= cx + radius * 2; ++x) {
      const int dx = (x - cx) / 2, dy = y - cy;
      const int r = Isqrt(dx * dx + dy * dy);
      if (r >= radius) continue;
      const int phase = Atan2(dy, dx) * 2 - r * 540 / radius;
      const int arm = (Cos(phase) + 1024) / 2 * (radius - r) / radius;
      const int core = std::max(0, 70 - r * 70 / std::max(radius / 3, 1));
      const int level = arm * 70 / 1024 + core + (Noise(x * 3, y * 3, 10, seed) - 128) / 8;
      if (level > 14 && ShadeOf(Get(x, y)) * 16 < level) Put(x, y, Dither(ramp, level, x, y));
    }
}

// A few stars joined by faint lines.
void Constellation(Prng& prng, int x, int y) {
  int px = x, py = y;
  const int n = prng.Between(4, 6);
  for (int i = 0; i < n; ++i) {
    const int nx = std::clamp(px + prng.Between(-22, 22), 2, 317), ny = std::clamp(py + prng.Between(-14, 14), 2, 197);
    kit::SetColor(Shade(Ramp::kViolet, 4));
    kit::MoveTo(px, py);
    kit::DrawLineTo(nx, ny);
    Put(px, py, Shade(Ramp::kIce, kDimmest));
    px = nx;
    py = ny;
  }
  Put(px, py, Shade(Ramp::kIce, kDimmest));
}

}  // namespace

void DrawHighScoresDeep() {
  FillGradient({0, 319, 0, 199}, Ramp::kSpace, 0, 36);
  Nebula(40, 40, 120, 70, Ramp::kViolet, 110, 91);
  Nebula(280, 170, 120, 70, Ramp::kPurple, 110, 92);
  Nebula(40, 180, 100, 50, Ramp::kTeal, 90, 97);
  Galaxy(160, 100, 62, Ramp::kViolet, 98);
  Prng prng(93);
  DimStars(prng, 260);
  Planet dark;
  dark.cx = 300;
  dark.cy = 40;
  dark.r = 46;
  dark.ramp = Ramp::kViolet;
  dark.surface = Surface::kBands;
  dark.second = Ramp::kSpace;
  dark.lightX = -220;
  dark.lightY = 60;
  dark.ambient = 0;
  dark.seed = 94;
  DrawPlanet(dark);
  Planet moon;
  moon.cx = 196;
  moon.cy = 24;
  moon.r = 10;
  moon.ramp = Ramp::kGrey;
  moon.surface = Surface::kCraters;
  moon.lightX = 200;
  moon.ambient = 0;
  moon.seed = 101;
  DrawPlanet(moon);
  for (const auto& [x, y] : {std::pair{40, 125}, {200, 172}, {110, 176}}) Constellation(prng, x, y);
  Galaxy(204, 178, 16, Ramp::kViolet, 104);
  Nebula(36, 122, 40, 22, Ramp::kTeal, 160, 105);
  KeepDim();
}

void DrawHighScoresHorizon() {
  FillGradient({0, 319, 0, 199}, Ramp::kDusk, 0, 60);
  Prng prng(95);
  DimStars(prng, 200);
  for (const auto& [x, y] : {std::pair{40, 40}, {150, 30}, {250, 70}, {70, 110}, {190, 120}, {290, 150}, {120, 160}, {20, 170}})
    Constellation(prng, x, y);
  Planet ringed;
  ringed.cx = 70;
  ringed.cy = 60;
  ringed.r = 30;
  ringed.ramp = Ramp::kDusk;
  ringed.second = Ramp::kViolet;
  ringed.surface = Surface::kBands;
  ringed.lightX = 200;
  ringed.lightY = 80;
  ringed.ambient = 0;
  ringed.seed = 99;
  DrawRing(ringed, 38, 58, 50, Ramp::kViolet);
  DrawPlanet(ringed);
  DrawRing(ringed, 38, 58, 50, Ramp::kViolet);
  Planet moon;
  moon.cx = 262;
  moon.cy = 34;
  moon.r = 12;
  moon.ramp = Ramp::kGrey;
  moon.surface = Surface::kCraters;
  moon.lightX = -200;
  moon.ambient = 0;
  moon.seed = 100;
  DrawPlanet(moon);
  Galaxy(198, 128, 24, Ramp::kViolet, 102);
  Planet grey = moon;
  grey.cx = 226;
  grey.cy = 84;
  grey.r = 11;
  grey.seed = 112;
  DrawPlanet(grey);
  Planet far;
  far.cx = 124;
  far.cy = 22;
  far.r = 9;
  far.ramp = Ramp::kTeal;
  far.lightX = 200;
  far.ambient = 0;
  far.seed = 103;
  DrawPlanet(far);
  Galaxy(282, 76, 18, Ramp::kPurple, 106);
  Planet blue;
  blue.cx = 292;
  blue.cy = 124;
  blue.r = 13;
  blue.ramp = Ramp::kSpace;
  blue.surface = Surface::kBands;
  blue.second = Ramp::kViolet;
  blue.lightX = -200;
  blue.ambient = 0;
  blue.seed = 108;
  DrawPlanet(blue);
  Planet green;
  green.cx = 40;
  green.cy = 126;
  green.r = 10;
  green.ramp = Ramp::kGreen;
  green.lightX = -200;
  green.ambient = 0;
  green.seed = 109;
  DrawPlanet(green);
  Planet gold = green;
  gold.cx = 44;
  gold.cy = 178;
  gold.ramp = Ramp::kGold;
  gold.surface = Surface::kBands;
  gold.second = Ramp::kDesert;
  DrawRing(gold, 11, 16, 50, Ramp::kGold);
  DrawPlanet(gold);
  DrawRing(gold, 11, 16, 50, Ramp::kGold);
  Planet violet;
  violet.cx = 118;
  violet.cy = 128;
  violet.r = 11;
  violet.ramp = Ramp::kViolet;
  violet.surface = Surface::kSwirl;
  violet.second = Ramp::kPurple;
  violet.lightX = -200;
  violet.ambient = 0;
  violet.seed = 110;
  DrawPlanet(violet);
  Planet little;
  little.cx = 204;
  little.cy = 26;
  little.r = 7;
  little.ramp = Ramp::kCrimson;
  little.lightX = -200;
  little.ambient = 0;
  little.seed = 107;
  DrawRing(little, 10, 15, 60, Ramp::kDusk);
  DrawPlanet(little);
  DrawRing(little, 10, 15, 60, Ramp::kDusk);
  // A dark world's rim along the bottom, lit faintly from behind.
  for (int x = 0; x < 320; ++x) {
    const int dx = x - 220;
    const int top = 168 + dx * dx / 1400;
    for (int y = top; y < 200; ++y) {
      const int level = y == top ? 110 : (y == top + 1 ? 70 : 16 + (Fractal(x, y * 2, 20, 2, 96) - 128) / 10);
      Put(x, y, Dither(Ramp::kDusk, level, x, y));
    }
    // The lights of an outpost on the far side.
    if (x >= 252 && x <= 300 && x % 5 == 0) Put(x, top + 3 + (x / 5) % 3, Shade(Ramp::kGold, kDimmest));
  }
  // A saucer heading home to it.
  Saucer late;
  late.cx = 284;
  late.cy = 158;
  late.r = 18;
  DrawSaucer(late);
  KeepDim();
}

}  // namespace zorbles::art
