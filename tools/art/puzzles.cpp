// Pictures for the puzzle test: it cuts them into 4 x 4 tiles of 80 x 50 pixels, so every part of
// each picture must look different from every other for the puzzle to be solved by eye.
#include <algorithm>

#include "canvas.h"
#include "lettering.h"
#include "pictures.h"
#include "platform/kit/kit.h"
#include "sprites.h"

namespace zorbles::art {

void DrawPuzzleSaucers() {
  // Sky from night at the top to sunset at the bottom; hills across the bottom row.
  FillGradient({0, 319, 0, 199}, Ramp::kDusk, 10, 250);
  Prng prng(111);
  Stars(prng, {0, 319, 0, 90}, 200);
  Planet big;
  big.cx = 62;
  big.cy = 56;
  big.r = 44;
  big.ramp = Ramp::kSpace;
  big.second = Ramp::kGreen;
  big.surface = Surface::kLand;
  big.lightX = 160;
  big.lightY = 60;
  big.seed = 112;
  big.atmosphere = true;
  DrawPlanet(big);
  Planet moon;
  moon.cx = 270;
  moon.cy = 26;
  moon.r = 16;
  moon.ramp = Ramp::kGold;
  moon.surface = Surface::kCraters;
  moon.lightX = -200;
  moon.seed = 113;
  DrawPlanet(moon);
  Hills(162, 12, 60, Ramp::kGreen, 140, 30, 114);
  Saucer a;
  a.cx = 196;
  a.cy = 62;
  a.r = 38;
  a.pilot = Ramp::kPink;
  a.beam = true;
  DrawSaucer(a);
  Saucer b;
  b.cx = 282;
  b.cy = 112;
  b.r = 24;
  b.hull = Ramp::kGold;
  b.lights = Ramp::kLime;
  DrawSaucer(b);
  Saucer c;
  c.cx = 118;
  c.cy = 126;
  c.r = 20;
  c.hull = Ramp::kCrimson;
  c.pilot = Ramp::kTeal;
  DrawSaucer(c);
  Zorble z;
  z.cx = 40;
  z.cy = 160;
  z.r = 18;
  z.waving = true;
  z.lookX = 2;
  z.lookY = -2;
  DrawZorble(z);
  Rocket r;
  r.cx = 250;
  r.top = 140;
  r.height = 40;
  r.flame = 0;
  DrawRocket(r);
}

void DrawPuzzlePortrait() {
  // A sunburst of two colours behind a Zorble face that fills the picture.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const int dx = x - 160, dy = (y - 110) * 6 / 5;
      // The ray number from the slope, in eight-ish sectors per quadrant.
      const int ax = std::abs(dx), ay = std::abs(dy);
      const int slope = ax + ay == 0 ? 0 : ay * 64 / (ax + ay);
      const int quadrant = (dx >= 0 ? 0 : 1) + (dy >= 0 ? 0 : 2);
      const int ray = (slope / 8 + quadrant * 8) % 2;
      const int dist = Isqrt(dx * dx + dy * dy);
      const Ramp ramp = ray ? Ramp::kGold : (quadrant % 2 ? Ramp::kCrimson : Ramp::kPurple);
      Put(x, y, Dither(ramp, 230 - dist * 3 / 4 + (y * 40 / 200), x, y));
    }
  Zorble face;
  face.cx = 160;
  face.cy = 118;
  face.r = 92;
  face.skin = Ramp::kLime;
  face.lookX = -1;
  face.lookY = -1;
  face.feet = false;
  face.medal = true;
  DrawZorble(face);
  Glint(30, 20, 8, Ramp::kIce);
  Glint(292, 180, 8, Ramp::kIce);
  Glint(300, 24, 6, Ramp::kGold);
  Glint(24, 172, 6, Ramp::kGold);
}

void DrawPuzzleSystem() {
  // A sun on the left, its planets along a curving orbit, each one different.
  FillGradient({0, 319, 0, 199}, Ramp::kViolet, 0, 90);
  Nebula(240, 160, 140, 70, Ramp::kTeal, 200, 121);
  Nebula(200, 30, 120, 40, Ramp::kPurple, 200, 122);
  Prng prng(123);
  Stars(prng, {0, 319, 0, 199}, 400);
  Glow(0, 100, 150, 125, Ramp::kFlame, 255);
  Planet sun;
  sun.cx = -20;
  sun.cy = 100;
  sun.r = 80;
  sun.ramp = Ramp::kFlame;
  sun.surface = Surface::kSwirl;
  sun.second = Ramp::kGold;
  sun.lightX = 0;
  sun.lightY = 0;
  sun.ambient = 150;
  sun.seed = 124;
  DrawPlanet(sun);
  kit::SetColor(Shade(Ramp::kIce, 6));
  for (int a = -50; a <= 50; a += 1)
    Put(-20 + Cos(a) * 300 / 1024, 100 + Sin(a) * 190 / 1024, Shade(Ramp::kIce, 7));
  struct Body {
    int x, y, r;
    Ramp ramp, second;
    Surface surface;
  };
  for (const Body& b : {Body{108, 22, 12, Ramp::kDesert, Ramp::kDesert, Surface::kCraters},
                        Body{170, 52, 20, Ramp::kSpace, Ramp::kGreen, Surface::kLand},
                        Body{220, 104, 30, Ramp::kDesert, Ramp::kGold, Surface::kBands},
                        Body{176, 160, 16, Ramp::kCrimson, Ramp::kDesert, Surface::kSwirl},
                        Body{96, 184, 10, Ramp::kIce, Ramp::kIce, Surface::kCraters}}) {
    Planet p;
    p.cx = b.x;
    p.cy = b.y;
    p.r = b.r;
    p.ramp = b.ramp;
    p.second = b.second;
    p.surface = b.surface;
    p.lightX = -230;
    p.lightY = (100 - b.y);
    p.seed = static_cast<std::uint32_t>(b.x + b.y);
    p.atmosphere = b.surface == Surface::kLand;
    if (b.surface == Surface::kBands) DrawRing(p, 38, 54, 70, Ramp::kIce);
    DrawPlanet(p);
    if (b.surface == Surface::kBands) DrawRing(p, 38, 54, 70, Ramp::kIce);
  }
  Saucer s;
  s.cx = 278;
  s.cy = 42;
  s.r = 28;
  s.pilot = Ramp::kLime;
  DrawSaucer(s);
  Rocket r;
  r.cx = 290;
  r.top = 128;
  r.height = 48;
  r.flame = 18;
  r.fins = Ramp::kSpace;
  DrawRocket(r);
}

}  // namespace zorbles::art
