#pragma once
// The figures that appear in many pictures: Zorbles, their saucers and rockets, trophies.
#include "palette.h"

namespace zorbles::art {

struct Zorble {
  int cx = 160, cy = 100, r = 30;  // body centre and horizontal radius
  Ramp skin = Ramp::kLime;
  int lookX = 0, lookY = 0;  // where the pupils look, -2..2
  bool antennae = true;
  bool feet = true;
  bool medal = false;
  bool crown = false;
  bool waving = false;  // an arm raised
};
void DrawZorble(const Zorble& z);

struct Saucer {
  int cx = 160, cy = 100, r = 40;
  Ramp hull = Ramp::kMetal;
  Ramp lights = Ramp::kGold;
  Ramp pilot = Ramp::kLime;
  bool beam = false;
};
void DrawSaucer(const Saucer& s);

struct Rocket {
  int cx = 160, top = 40, height = 90;  // the nose at (cx, top)
  Ramp body = Ramp::kMetal;
  Ramp fins = Ramp::kCrimson;
  int flame = 40;  // length of the exhaust, 0 for none
};
void DrawRocket(const Rocket& r);

// A cup on a plinth, `h` pixels tall, its foot at (cx, bottom).
void DrawTrophy(int cx, int bottom, int h);

// A round badge showing what skill test 1..6 is about.
void DrawTestBadge(int cx, int cy, int r, int test);

// A six-pointed burst of sparks, as fireworks.
void DrawBurst(int cx, int cy, int r, Ramp ramp, unsigned seed);

}  // namespace zorbles::art
