#pragma once
// Drawing helpers the kit has no operation for: dithered shading, noise, stars, spheres and filled
// shapes. They draw straight onto the kit's active page, cut to the page, in integer arithmetic
// so that every compiler makes the same bytes.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "palette.h"
#include "platform/kit/kit_state.h"

namespace zorbles::art {

// A small fixed-seed generator, so that every build draws the same stars.
class Prng {
 public:
  explicit Prng(std::uint32_t seed) : state_((seed * 2654435761u + 0x9E3779B9u) | 1u) {}  // never 0
  std::uint32_t Next();
  int Below(int n);             // 0 .. n-1; 0 when n < 1
  int Between(int lo, int hi);  // lo .. hi inclusive

 private:
  std::uint32_t state_;
};

kit::Page& Canvas();
void Put(int x, int y, std::uint8_t colour);
std::uint8_t Get(int x, int y);

// A shade given in sixteenths (0..255 covers the ramp), dithered with a 4 x 4 ordered pattern.
std::uint8_t Dither(Ramp ramp, int level, int x, int y);
// The shade (0..15) a colour has in its ramp, or -1 for the standard colours.
int ShadeOf(std::uint8_t colour);
Ramp RampOf(std::uint8_t colour);

int Isqrt(std::int64_t value);
// Sine and cosine of whole degrees, times 1024.
int Sin(int degrees);
int Cos(int degrees);
// The direction of (x, y) in whole degrees, 0..359, y downwards.
int Atan2(int y, int x);

// Smooth value noise, 0..255, with features about `cell` pixels across; `Fractal` adds octaves.
int Noise(int x, int y, int cell, std::uint32_t seed);
int Fractal(int x, int y, int cell, int octaves, std::uint32_t seed);

void FillGradient(kit::Rect r, Ramp ramp, int topLevel, int bottomLevel);
// Stars of every brightness over the area, drawn only on pixels darker than shade 3 of their ramp.
void Stars(Prng& prng, kit::Rect area, int count);
// A four-pointed glint.
void Glint(int x, int y, int arm, Ramp ramp);
// A cloud of colour whose density follows fractal noise and fades towards the ellipse's rim.
void Nebula(int cx, int cy, int rx, int ry, Ramp ramp, int strength, std::uint32_t seed);
// A soft disc of light that brightens what lies under it, within one ramp.
void Glow(int cx, int cy, int rx, int ry, Ramp ramp, int peak);

void FillEllipse(int cx, int cy, int rx, int ry, std::uint8_t colour);
void FillPolygon(std::initializer_list<std::pair<int, int>> points, std::uint8_t colour);
// Bevelled plate: a face of one shade, lit edges at top and left, dark at bottom and right.
void Plate(kit::Rect r, Ramp ramp, int face, int depth);
// Brightens one pixel by some shades within its own ramp, as a beam of light passing over it;
// black and the standard colours take the shade of `ramp` instead.
void Lighten(int x, int y, int shades, Ramp ramp);
// Darkens everything within the rectangle by some shades, as seen through smoked glass.
void Darken(kit::Rect r, int shades);
// A ridge of hills along the bottom: height `base` give or take `amplitude`, shaded down its depth.
void Hills(int base, int amplitude, int cell, Ramp ramp, int topLevel, int bottomLevel, std::uint32_t seed);
// A rivet: a tiny lit dome.
void Rivet(int x, int y);

enum class Surface { kSmooth, kBands, kLand, kCraters, kSwirl };

struct Planet {
  int cx = 0, cy = 0, r = 10;  // horizontal radius; the vertical one is 5/6 of it, as the screen shows
  Ramp ramp = Ramp::kDesert;
  Ramp second = Ramp::kGreen;  // land on a kLand planet
  Surface surface = Surface::kSmooth;
  int lightX = -150, lightY = -120;  // towards the light, in 1/256 of the radius
  std::uint32_t seed = 1;
  int ambient = 24;  // sixteenths of shade on the night side
  bool atmosphere = false;
};
void DrawPlanet(const Planet& planet);
// A tilted ring round a planet: the half behind it is hidden by the globe.
void DrawRing(const Planet& planet, int innerR, int outerR, int tilt, Ramp ramp);

// A sphere shaded by one ramp, without texture: bodies, domes, eyes.
void DrawBall(int cx, int cy, int rx, int ry, Ramp ramp, int darkest, int brightest);

}  // namespace zorbles::art
