// Backgrounds behind the play area. The frame and the black play area cover x 27..279, y 44..176
// and the top bar covers y 0..22, so what matters lies at the edges; the middle is still drawn,
// since the puzzle test shows the whole picture.
#include <algorithm>
#include <array>

#include "canvas.h"
#include "lettering.h"
#include "pictures.h"
#include "platform/kit/kit.h"
#include "sprites.h"

namespace zorbles::art {
namespace {

// Stars skips pixels lighter than shade 3, so it has to follow the gradient. A caller that wants
// nebulae behind its stars passes 0 and calls Stars itself after painting them.
void DeepSpace(Ramp ramp, int topLevel, int bottomLevel, std::uint32_t seed, int stars) {
  FillGradient({0, 319, 0, 199}, ramp, topLevel, bottomLevel);
  Prng prng(seed);
  Stars(prng, {0, 319, 0, 199}, stars);
}

// A lumpy rock lit from the upper left.
void Asteroid(int cx, int cy, int r, Ramp ramp, std::uint32_t seed) {
  const int ry = r * 5 / 6;
  for (int y = cy - ry - r / 3; y <= cy + ry + r / 3; ++y)
    for (int x = cx - r - r / 3; x <= cx + r + r / 3; ++x) {
      const int nx = (x - cx) * 256 / r, ny = (y - cy) * 256 / std::max(ry, 1);
      const int d = Isqrt(nx * nx + ny * ny);
      // Sampling in units of the radius gives big and small rocks equally coarse lumps. The edge
      // stays within 94..285, at most 1.11 radii, which the loops' margin of a third covers.
      const int edge = 190 + (Noise(x * 256 / r, y * 256 / r, 110, seed) - 128) * 3 / 4;
      if (d > edge) continue;
      // Distance is rescaled to the lumpy edge, so the surface turns side-on (nz = 0) at the real
      // outline and not at a perfect circle.
      const int t = d * 256 / std::max(edge, 1);
      const int nz = Isqrt(std::max(0, 65536 - t * t));
      const int sx = nx * 256 / std::max(edge, 1), sy = ny * 256 / std::max(edge, 1);
      const int lambert = (-150 * sx - 130 * sy + 150 * nz) / 256;
      int level = 30 + std::max(0, lambert) * 190 / 256;
      // Grain and blotches have seeds of their own so that they don't repeat the outline. Dither
      // clamps whatever they push outside 0..255.
      level += (Fractal(x * 3, y * 3, 20, 3, seed + 1) - 128) / 3;
      if (Noise(x * 4, y * 4, 18, seed + 2) > 200) level -= 40;
      Put(x, y, Dither(ramp, level, x, y));
    }
}

// A comet: a bright head and a tail that widens and fades away from it, along `angle` degrees.
void Comet(int x, int y, int angle, int length) {
  // The tail spreads vertically, not square to its direction, which suits the nearly level angles
  // used here, -8 and 172.
  for (int i = length; i >= 0; --i) {
    const int px = x + Cos(angle) * i / 1024, py = y + Sin(angle) * i / 1024;
    const int spread = i / 14;
    for (int s = -spread; s <= spread; ++s) {
      // Brightness runs from 230 at the head to 20 at the far end, under the cut-off of 24, so the
      // tail dies away without an edge.
      const int level = 230 - i * 210 / std::max(length, 1) - std::abs(s) * 90 / std::max(spread, 1);
      const int qy = py + s;
      if (level > 24 && ShadeOf(Get(px, qy)) * 16 < level) Put(px, qy, Dither(Ramp::kIce, level, px, qy));
    }
  }
  Glow(x, y, 8, 7, Ramp::kIce, 250);
  Glint(x, y, 5, Ramp::kIce);
}

void Truss(int x0, int x1, int y) {
  for (int x = x0; x <= x1; x += 12) {
    kit::SetColor(Shade(Ramp::kMetal, 9));
    kit::MoveTo(x, y);
    kit::DrawLineTo(x + 12, y + 10);
    kit::MoveTo(x, y + 10);
    kit::DrawLineTo(x + 12, y);
  }
  // The rails come after the crosses to cover the ends of their lines.
  Plate({x0, x1, y - 2, y}, Ramp::kMetal, 10, 1);
  Plate({x0, x1, y + 10, y + 12}, Ramp::kMetal, 8, 1);
}

void SolarPanel(int x0, int x1, int y0, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const bool seam = (x - x0) % 8 == 0 || (y - y0) % 6 == 0;
      const int level = 60 + (x - x0 + y - y0) * 3 + ((x + y) % 9 == 0 ? 60 : 0);
      Put(x, y, seam ? Shade(Ramp::kGold, 6) : Dither(Ramp::kSpace, level, x, y));
    }
}

// A habitat module lying across the sky: a cylinder lit from above, with rows of lit windows.
void Module(int x0, int x1, int cy, int half) {
  for (int y = cy - half; y <= cy + half; ++y) {
    // t runs from -256 at the top to 256 at the bottom, so half must not be 0. The top edge gets
    // 40 + 150 * 200 / 256 = 157, the bottom one 40.
    const int t = (y - cy) * 256 / half;
    const int nz = Isqrt(65536 - t * t);
    const int level = 40 + std::max(0, (-150 * t + 200 * nz) / 256) * 200 / 256;
    for (int x = x0; x <= x1; ++x) Put(x, y, (x - x0) % 40 == 0 ? Shade(Ramp::kMetal, 3) : Dither(Ramp::kMetal, level, x, y));
  }
  // x / 8 grows by one per window, so one in five is dark. From x0 = 40 the first, at 46, is dark
  // (46 / 8 = 5) and the next four are lit.
  for (int x = x0 + 6; x < x1 - 4; x += 8)
    if ((x / 8) % 5 != 0) {
      Put(x, cy - half / 3, Shade(Ramp::kGold, 14));
      Put(x + 1, cy - half / 3, Shade(Ramp::kGold, 12));
    }
  for (const int x : {x0, x1}) {
    kit::SetColor(Shade(Ramp::kMetal, 12));
    kit::MoveTo(x, cy);
    kit::DrawEllipse(half / 3, half);
  }
  for (int x = x0 + 20; x < x1; x += 80) {
    Glow(x, cy + half + 2, 6, 4, Ramp::kCrimson, 200);
    Put(x, cy + half + 2, Shade(Ramp::kCrimson, 15));
  }
}

// A little satellite: a box with two panels and a dish.
void Satellite(int x, int y) {
  SolarPanel(x - 22, x - 5, y - 4, y + 4);
  SolarPanel(x + 5, x + 22, y - 4, y + 4);
  // The box overlaps the panels' inner columns, so it has to be drawn after them.
  Plate({x - 5, x + 5, y - 5, y + 5}, Ramp::kGold, 10, 1);
  kit::SetColor(Shade(Ramp::kMetal, 13));
  kit::MoveTo(x, y - 5);
  kit::DrawLineTo(x + 4, y - 12);
  FillEllipse(x + 5, y - 13, 4, 2, Shade(Ramp::kMetal, 14));
}

}  // namespace

// Stars follow the nebulae here, so they thin out where the clouds are bright; the planets come
// later still and cover both.
void DrawBackNebula() {
  DeepSpace(Ramp::kSpace, 0, 40, 101, 0);
  Nebula(60, 40, 150, 80, Ramp::kPurple, 255, 11);
  Nebula(280, 150, 140, 90, Ramp::kTeal, 230, 12);
  Nebula(20, 180, 100, 60, Ramp::kDusk, 220, 13);
  Prng prng(101);
  Stars(prng, {0, 319, 0, 199}, 600);
  Planet small;
  small.cx = 300;
  small.cy = 70;
  small.r = 26;
  small.ramp = Ramp::kCrimson;
  small.second = Ramp::kDesert;
  small.surface = Surface::kSwirl;
  small.seed = 5;
  small.atmosphere = true;
  DrawPlanet(small);
  Planet moon;
  moon.cx = 12;
  moon.cy = 120;
  moon.r = 18;
  moon.ramp = Ramp::kIce;
  moon.surface = Surface::kCraters;
  moon.seed = 6;
  DrawPlanet(moon);
  Glint(150, 32, 9, Ramp::kIce);
  Glint(298, 188, 6, Ramp::kGold);
  Planet far;
  far.cx = 118;
  far.cy = 126;
  far.r = 9;
  far.ramp = Ramp::kTeal;
  far.surface = Surface::kBands;
  far.second = Ramp::kIce;
  far.seed = 7;
  DrawPlanet(far);
  Planet ringed = far;
  ringed.cx = 282;
  ringed.cy = 30;
  ringed.r = 8;
  ringed.ramp = Ramp::kGold;
  ringed.second = Ramp::kDesert;
  DrawRing(ringed, 11, 17, 60, Ramp::kIce);
  DrawPlanet(ringed);
  // DrawPlanet has painted over the front of the ring. This pass puts it back across the lower
  // half of the globe; DrawRing leaves out the part behind the upper half.
  DrawRing(ringed, 11, 17, 60, Ramp::kIce);
}

void DrawBackRinged() {
  DeepSpace(Ramp::kViolet, 10, 50, 202, 500);
  Nebula(160, 100, 200, 120, Ramp::kViolet, 150, 21);
  Planet giant;
  giant.cx = 318;
  giant.cy = 118;
  giant.r = 70;
  giant.ramp = Ramp::kDesert;
  giant.second = Ramp::kGold;
  giant.surface = Surface::kBands;
  // The giant is centred almost on the right edge, so light from the left shows its bright side.
  // The moon at the left edge is lit from the right for the same reason.
  giant.lightX = -200;
  giant.lightY = -80;
  giant.seed = 22;
  giant.atmosphere = true;
  DrawRing(giant, 86, 150, 52, Ramp::kDesert);
  DrawPlanet(giant);
  DrawRing(giant, 86, 150, 52, Ramp::kDesert);
  Planet moon;
  moon.cx = 14;
  moon.cy = 64;
  moon.r = 20;
  moon.ramp = Ramp::kGrey;
  moon.surface = Surface::kCraters;
  moon.seed = 23;
  moon.lightX = 200;
  moon.lightY = -60;
  DrawPlanet(moon);
  Planet far;
  far.cx = 60;
  far.cy = 190;
  far.r = 9;
  far.ramp = Ramp::kTeal;
  far.surface = Surface::kSmooth;
  far.lightX = 200;
  far.seed = 24;
  DrawPlanet(far);
  // The second planet keeps the smooth surface and the seed. That surface takes its noise from
  // screen coordinates, so the texture still differs.
  far.cx = 120;
  far.cy = 36;
  far.r = 6;
  far.ramp = Ramp::kPink;
  far.lightX = -200;
  DrawPlanet(far);
}

// Painted from far to near: sky, module and satellite, planet, then the structure in front. The
// planet reaches down to y 90 and would cover the top of the docking ring if drawn later.
void DrawBackStation() {
  DeepSpace(Ramp::kSpace, 0, 30, 303, 520);
  Nebula(140, 70, 140, 50, Ramp::kPurple, 200, 304);
  Module(40, 170, 112, 14);
  Satellite(214, 124);
  Glint(110, 156, 6, Ramp::kIce);
  Planet home;
  home.cx = 300;
  home.cy = 40;
  home.r = 60;
  home.ramp = Ramp::kSpace;
  home.second = Ramp::kGreen;
  home.surface = Surface::kLand;
  home.lightX = -180;
  home.lightY = 60;
  home.seed = 31;
  home.atmosphere = true;
  DrawPlanet(home);
  SolarPanel(0, 22, 50, 96);
  SolarPanel(0, 22, 124, 170);
  Plate({18, 26, 40, 180}, Ramp::kMetal, 9, 2);
  for (int y = 46; y < 180; y += 14) Rivet(21, y);
  Truss(0, 319, 181);
  Plate({120, 200, 192, 199}, Ramp::kMetal, 8, 2);
  for (int x = 126; x < 200; x += 10) Put(x, 195, Shade(Ramp::kFlame, 14));
  // A docking ring on the right edge.
  for (int t = 0; t < 6; ++t) {
    kit::SetColor(Shade(Ramp::kMetal, 13 - t));
    kit::MoveTo(300, 120);
    kit::DrawEllipse(20 - t, 40 - t);
  }
  Plate({284, 296, 112, 128}, Ramp::kMetal, 7, 2);
  // Drawn after the plate, the glow tints the plate's dark right edge at x 296 (126 against a
  // level of 32) but not its face at x 294, where 90 is less than 7 * 16 = 112.
  Glow(300, 120, 12, 28, Ramp::kTeal, 160);
  for (int y = 90; y <= 150; y += 10) Put(318, y, Shade(Ramp::kCrimson, 15));
  Saucer visitor;
  visitor.cx = 60;
  visitor.cy = 32;
  visitor.r = 20;
  visitor.pilot = Ramp::kPink;
  DrawSaucer(visitor);
}

void DrawBackMoon() {
  DeepSpace(Ramp::kSpace, 0, 20, 404, 0);
  // A band of the galaxy's light across the sky.
  Nebula(50, 140, 90, 40, Ramp::kViolet, 220, 405);
  Nebula(150, 90, 100, 40, Ramp::kTeal, 200, 406);
  Nebula(260, 40, 100, 40, Ramp::kViolet, 220, 407);
  Prng stars(404);
  Stars(stars, {0, 319, 0, 199}, 560);
  Satellite(136, 64);
  Planet rising;
  rising.cx = 250;
  rising.cy = 200;
  rising.r = 90;
  rising.ramp = Ramp::kTeal;
  rising.second = Ramp::kGreen;
  rising.surface = Surface::kLand;
  rising.lightX = -200;
  rising.lightY = -100;
  rising.seed = 41;
  rising.atmosphere = true;
  DrawPlanet(rising);
  // The moon's own ground across the bottom, with craters along the horizon.
  for (int x = 0; x < 320; ++x) {
    // Noise moves the horizon by at most 12 pixels, so it lies in 166..190. The ground is opaque
    // and hides the lower part of the planet drawn before it.
    const int horizon = 178 + (Fractal(x, 0, 40, 3, 42) - 128) / 10;
    for (int y = horizon; y < 200; ++y) {
      int level = 150 - (y - horizon) * 3 + (Fractal(x * 2, y * 4, 16, 3, 43) - 128) / 3;
      if (y == horizon) level = 230;
      Put(x, y, Dither(Ramp::kGrey, level, x, y));
    }
  }
  for (const auto& [cx, cy, r] : {std::array{40, 190, 14}, std::array{150, 194, 20}, std::array{262, 188, 10}, std::array{300, 196, 16}}) {
    // The test below amounts to dx * dx + 9 * dy * dy <= r * r, an ellipse a third as high as it
    // is wide. For r = 14 and dy = 4 it reads 9 * dx * dx + 1344 <= 1764, so dx reaches 6.
    for (int dy = -r / 3; dy <= r / 3; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (dx * dx * 9 + dy * dy * r * r * 9 / std::max(r * r / 9, 1) <= r * r * 9) {
          const int level = dy < 0 ? 40 : 100;
          Put(cx + dx, cy + dy, Dither(Ramp::kGrey, level + dx * 2, cx + dx, cy + dy));
        }
  }
  // A flag of the Zorble fleet on the left.
  kit::SetColor(Shade(Ramp::kMetal, 12));
  kit::FillRect(12, 13, 138, 186);
  FillPolygon({{14, 138}, {26, 142}, {14, 148}}, Shade(Ramp::kLime, 12));
  // Angles grow clockwise because y runs down, so -8 sends the tail up to the right, ending near
  // (208, 11).
  Comet(40, 34, -8, 170);
}

void DrawBackAsteroids() {
  DeepSpace(Ramp::kDusk, 0, 30, 505, 500);
  Nebula(160, 190, 220, 60, Ramp::kDusk, 200, 51);
  struct Rock {
    int x, y, r;
    Ramp ramp;
  };
  // The seed comes from the position, 12 * 7 + 60 = 144 for the first rock, so moving a rock also
  // changes its shape. Later rocks cover earlier ones where they meet.
  for (const Rock& rock : {Rock{12, 60, 22, Ramp::kDesert}, Rock{300, 40, 16, Ramp::kMetal}, Rock{306, 110, 26, Ramp::kDesert},
                           Rock{14, 150, 16, Ramp::kMetal}, Rock{60, 190, 18, Ramp::kDesert}, Rock{200, 192, 14, Ramp::kMetal},
                           Rock{280, 186, 20, Ramp::kDesert}, Rock{120, 34, 10, Ramp::kMetal}, Rock{220, 30, 8, Ramp::kDesert},
                           Rock{150, 110, 30, Ramp::kDesert}, Rock{80, 90, 12, Ramp::kMetal}, Rock{230, 140, 14, Ramp::kMetal},
                           Rock{198, 72, 9, Ramp::kDesert}, Rock{44, 120, 8, Ramp::kMetal}})
    Asteroid(rock.x, rock.y, rock.r, rock.ramp, static_cast<std::uint32_t>(rock.x * 7 + rock.y));
  Prng prng(506);
  for (int i = 0; i < 60; ++i) {
    // Separate declarators fix the order of the random draws. Passing both calls straight to Put
    // would leave that order unspecified and could change the picture.
    const int x = prng.Between(0, 319), y = prng.Between(0, 199);
    Put(x, y, Shade(Ramp::kDesert, prng.Between(6, 11)));
  }
  Comet(250, 30, 172, 150);
}

void DrawBackPanel() {
  // A console: brushed plates all round a dark screen.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) Put(x, y, Dither(Ramp::kMetal, 112 + (Noise(x * 8, y, 24, 151) - 128) / 5, x, y));
  for (const kit::Rect plate : {kit::Rect{0, 319, 0, 22}, kit::Rect{0, 319, 23, 43}, kit::Rect{0, 26, 44, 176},
                                kit::Rect{280, 319, 44, 176}, kit::Rect{0, 319, 177, 199}}) {
    kit::SetColor(Shade(Ramp::kMetal, 12));
    kit::FillRect(plate.minX, plate.maxX, plate.minY, plate.minY);
    kit::SetColor(Shade(Ramp::kMetal, 3));
    kit::FillRect(plate.minX, plate.maxX, plate.maxY, plate.maxY);
    // A rivet is two pixels wide and placed by its top left corner, hence 4 from the far edges
    // against 3 from the near ones: both leave a margin of three pixels.
    for (const auto& [x, y] : {std::pair{plate.minX + 3, plate.minY + 3}, {plate.maxX - 4, plate.minY + 3},
                               {plate.minX + 3, plate.maxY - 4}, {plate.maxX - 4, plate.maxY - 4}})
      Rivet(x, y);
  }
  // The screen: the play area's frame sits on its rim.
  Plate({22, 284, 38, 182}, Ramp::kMetal, 4, 3);
  // The loops start 3 pixels inside the plate to keep its bevel, which is 3 deep.
  for (int y = 41; y <= 179; ++y)
    for (int x = 25; x <= 281; ++x) {
      const bool grid = (x - 25) % 16 == 0 || (y - 41) % 12 == 0;
      // The level rises from 18 to 55 towards the lower right, which stays under shade 5, so the
      // grid lines show throughout.
      Put(x, y, grid ? Shade(Ramp::kTeal, 5) : Dither(Ramp::kTeal, 18 + (y - 41) / 5 + (x - 25) / 24, x, y));
    }
  // A radar sweep across the screen, seen only in the puzzle.
  for (int a = 0; a < 360; a += 1) {
    const int r = 60 + a / 12;
    Put(153 + Cos(a) * r / 1024, 110 + Sin(a) * r * 5 / 6 / 1024, Shade(Ramp::kTeal, 8 + a / 60));
  }
  for (int y = 50; y <= 112; ++y)
    for (int x = 153; x <= 220; ++x) {
      // Multiplying by 6 / 5 undoes the vertical squash, so angle and radius are measured on a
      // true circle.
      const int dx = x - 153, dy = (y - 110) * 6 / 5, a = Atan2(dy, dx);
      // Angles from 300 up cover the 60 degrees above the rightward ray. The wedge gains 1 shade
      // at 300 and 5 near 359.
      if (a >= 300 && dx * dx + dy * dy <= 64 * 64) Lighten(x, y, 1 + (a - 300) / 12, Ramp::kTeal);
    }
  // The lime blip lies inside the wedge, so it is drawn afterwards; otherwise Lighten would change
  // its shades.
  DrawBall(200, 80, 3, 3, Ramp::kLime, 8, 15);
  DrawBall(110, 140, 3, 3, Ramp::kCrimson, 8, 15);

  // Gauges down the right-hand side, each with its name.
  constexpr const char* kGauges[] = {"FUEL", "WARP", "ZORB"};
  for (int i = 0; i < 3; ++i) {
    const int cy = 62 + i * 44;
    FillEllipse(300, cy, 15, 13, Shade(Ramp::kMetal, 2));
    DrawBall(300, cy, 13, 11, Ramp::kIce, 9, 15);
    kit::SetColor(kBlack);
    // Nine ticks run clockwise from the lower left (150) over the top (270) to the lower right
    // (390, which Sin and Cos fold to 30).
    for (int a = 150; a <= 390; a += 30) {
      kit::MoveTo(300 + Cos(a) * 9 / 1024, cy + Sin(a) * 8 / 1024);
      kit::DrawLineTo(300 + Cos(a) * 12 / 1024, cy + Sin(a) * 10 / 1024);
    }
    const int needle = 200 + i * 70;
    kit::SetColor(Shade(Ramp::kCrimson, 11));
    kit::MoveTo(300, cy);
    kit::DrawLineTo(300 + Cos(needle) * 11 / 1024, cy + Sin(needle) * 9 / 1024);
    Put(300, cy, kBlack);
    DrawSmallText(300 - SmallTextWidth(kGauges[i]) / 2, cy + 14, kGauges[i], Shade(Ramp::kGold, 13));
  }
  // Lamps down the left-hand side, a row of switches along the bottom, hazard stripes below them.
  constexpr Ramp kLamps[] = {Ramp::kCrimson, Ramp::kGold, Ramp::kLime, Ramp::kTeal};
  for (int i = 0; i < 7; ++i) {
    const int y = 52 + i * 18;
    FillEllipse(12, y, 5, 4, Shade(Ramp::kMetal, 2));
    Glow(12, y, 8, 6, kLamps[i % 4], 200);
    DrawBall(12, y, 3, 3, kLamps[i % 4], 8, 15);
  }
  for (int i = 0; i < 14; ++i) {
    const int x = 8 + i * 22;
    Plate({x, x + 14, 184, 191}, Ramp::kMetal, i % 3 == 0 ? 12 : 9, 1);
    Put(x + 7, 187, Shade(kLamps[i % 4], 15));
  }
  // Adding x and y makes the stripes diagonal, 6 pixels wide and repeating every 12.
  for (int y = 194; y < 200; ++y)
    for (int x = 0; x < 320; ++x) Put(x, y, ((x + y) / 6) % 2 ? Shade(Ramp::kGold, 12) : Shade(Ramp::kGrey, 2));
  // Vents and the console's name along the top.
  for (int x = 196; x < 312; x += 6) {
    kit::SetColor(Shade(Ramp::kMetal, 2));
    kit::FillRect(x, x + 3, 28, 34);
  }
  Plate({8, 186, 26, 36}, Ramp::kMetal, 3, 1);
  DrawSmallTextShadowed(16, 28, "ZORBLE FLEET CONTROL", Shade(Ramp::kGold, 14));
}

}  // namespace zorbles::art
