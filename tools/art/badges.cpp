// The badges of the six skill tests, for the story and the how-to picture.
#include <algorithm>

#include "canvas.h"
#include "platform/kit/kit.h"
#include "sprites.h"

namespace zorbles::art {
namespace {

void Dot(int x, int y, int r, std::uint8_t colour) { FillEllipse(x, y, r, std::max(0, r * 5 / 6), colour); }

void Crosshair(int x, int y, int r) {
  for (int t = 0; t < 2; ++t) {
    kit::SetColor(t == 0 ? std::uint8_t{kWhite} : Shade(Ramp::kGrey, 11));
    kit::MoveTo(x, y);
    kit::DrawCircle(r - t);
  }
  kit::SetColor(kWhite);
  // The arms run from half the radius to just past the ring, so the centre stays clear for the
  // target.
  kit::FillRect(x - r - 3, x - r / 2, y, y);
  kit::FillRect(x + r / 2, x + r + 3, y, y);
  kit::FillRect(x, x, y - r - 2, y - r / 2);
  kit::FillRect(x, x, y + r / 2, y + r + 2);
}

// A little ship seen from the side, nose towards `dir` (-1 left, 1 right).
void Ship(int x, int y, int s, int dir, Ramp ramp) {
  // The first polygon is the whole hull with a notch in its tail; the second repaints the lower
  // half darker. Multiplying the x offsets by dir mirrors both.
  FillPolygon({{x + dir * s, y}, {x - dir * s, y - s * 2 / 3}, {x - dir * s / 2, y}, {x - dir * s, y + s * 2 / 3}}, Shade(ramp, 13));
  FillPolygon({{x + dir * s, y}, {x - dir * s / 2, y}, {x - dir * s, y + s * 2 / 3}}, Shade(ramp, 8));
  Dot(x + dir * s / 4, y - 1, std::max(1, s / 5), Shade(Ramp::kIce, 14));
}

// A thick arc of dots, for trails and arrows.
void Arc(int cx, int cy, int r, int from, int to, std::uint8_t colour) {
  kit::SetColor(colour);
  // A 2-pixel dot every 2 degrees closes up into a line for radii up to about 57. If from is
  // greater than to, nothing is drawn.
  for (int a = from; a <= to; a += 2) {
    const int x = cx + Cos(a) * r / 1024, y = cy + Sin(a) * r * 5 / 6 / 1024;
    kit::FillRect(x, x + 1, y, y + 1);
  }
}

void RedPixels(int cx, int cy, int r) {
  Prng prng(61);
  constexpr std::uint8_t kInks[] = {kLightBlue, kLightGreen, kYellow, kLightMagenta, kLightCyan, kWhite};
  for (int i = 0; i < 8; ++i) {
    const int x = cx + prng.Between(-r * 2 / 3, r * 2 / 3), y = cy + prng.Between(-r / 2, r / 2);
    const int size = std::max(2, r / 6);
    if (i % 2) {
      kit::SetColor(kInks[i % 6]);
      kit::FillRect(x - size, x + size, y - size + 1, y + size - 1);
    } else {
      Dot(x, y, size, kInks[i % 6]);
    }
  }
  // The red dot and its crosshair come last so that no scattered shape covers them, and kInks
  // holds no red that could be mistaken for the target.
  Dot(cx + r / 5, cy - r / 6, std::max(2, r / 7), kLightRed);
  Crosshair(cx + r / 5, cy - r / 6, std::max(5, r / 3));
}

void ShipTag(int cx, int cy, int r) {
  Ship(cx + r / 3, cy - r / 3, r / 4, -1, Ramp::kGold);
  Ship(cx - r / 6, cy + r / 6, r / 2, 1, Ramp::kIce);
  // The crosshair repeats the big ship's centre, so the two have to move together.
  Crosshair(cx - r / 6, cy + r / 6, std::max(6, r / 2));
}

void Steering(int cx, int cy, int r) {
  Arc(cx, cy + r / 4, r * 3 / 5, 190, 340, Shade(Ramp::kLime, 13));
  // The arrowhead sits where Arc ends: same centre, same 340 degrees, and a height of r / 2
  // because Arc squashes r * 3 / 5 by 5 / 6. Change both together.
  const int tipX = cx + Cos(340) * r * 3 / 5 / 1024, tipY = cy + r / 4 + Sin(340) * r / 2 / 1024;
  FillPolygon({{tipX - 5, tipY - 4}, {tipX + 5, tipY - 1}, {tipX - 1, tipY + 6}}, Shade(Ramp::kLime, 14));
  Ship(cx - r / 3, cy + r / 3, r / 3, 1, Ramp::kIce);
}

void Vortex(int cx, int cy, int r) {
  for (int a = 0; a < 900; a += 3) {
    // Distance grows with the angle over two and a half turns, up to r * 3 / 4. The pods below use
    // the same formula and so lie on the arm: for r = 24 the pod at 420 degrees is 8 pixels out.
    const int d = a * r * 3 / 4 / 900;
    const int x = cx + Cos(a) * d / 1024, y = cy + Sin(a) * d * 5 / 6 / 1024;
    kit::SetColor(Shade(Ramp::kPurple, 6 + a / 100));
    kit::FillRect(x, x + 1, y, y);
  }
  const int pod = std::max(2, r / 6);
  for (const int a : {150, 420, 700}) {
    const int d = a * r * 3 / 4 / 900;
    DrawBall(cx + Cos(a) * d / 1024, cy + Sin(a) * d * 5 / 6 / 1024, pod, pod, Ramp::kLime, 5, 15);
  }
  kit::SetColor(Shade(Ramp::kFlame, 14));
  kit::FillRect(cx - r * 2 / 3, cx - r * 2 / 3 + 1, cy + r / 2, cy + r / 2 + 1);
  kit::MoveTo(cx - r * 2 / 3, cy + r / 2);
  kit::DrawLineTo(cx - r / 4, cy + r / 6);
}

void Frontier(int cx, int cy, int r) {
  for (int t = 0; t < 3; ++t) {
    kit::SetColor(Shade(Ramp::kTeal, 14 - t * 3));
    kit::MoveTo(cx, cy);
    kit::DrawCircle(r * 2 / 3 - t);
  }
  const int pod = std::max(2, r / 6);
  DrawBall(cx - r / 5, cy - r / 8, pod, pod, Ramp::kPink, 5, 15);
  DrawBall(cx + r / 4, cy + r / 6, pod, pod, Ramp::kPink, 5, 15);
  Ship(cx + r * 2 / 3, cy - 1, std::max(3, r / 4), 1, Ramp::kGold);
}

void Puzzle(int cx, int cy, int r) {
  constexpr Ramp kTiles[] = {Ramp::kCrimson, Ramp::kGold, Ramp::kLime, Ramp::kTeal, Ramp::kSpace, Ramp::kPurple,
                             Ramp::kFlame, Ramp::kPink, Ramp::kGreen};
  // A permutation of 0..8, so the nine tiles show nine different ramps.
  constexpr int kOrder[] = {4, 0, 7, 2, 8, 5, 1, 6, 3};
  const int cell = r / 3 + 1, left = cx - cell * 3 / 2, top = cy - cell * 3 / 2 + 1;
  for (int i = 0; i < 9; ++i) {
    const int x = left + i % 3 * cell, y = top + i / 3 * cell * 5 / 6;
    Plate({x, x + cell - 2, y, y + cell * 5 / 6 - 2}, kTiles[kOrder[i]], 10, 1);
  }
}

}  // namespace

// Built from back to front: shadow, gold rim, a dark groove one pixel wide, disc, picture. The
// picture gets a radius one less than the disc's and isn't clipped to it, so it has to keep itself
// inside. A test number outside 1..5 gives the puzzle.
void DrawTestBadge(int cx, int cy, int r, int test) {
  const int ry = r * 5 / 6;
  FillEllipse(cx + 2, cy + 2, r + 2, ry + 2, kBlack);
  DrawBall(cx, cy, r + 2, ry + 2, Ramp::kGold, 4, 15);
  FillEllipse(cx, cy, r - 2, ry - 2, Shade(Ramp::kGold, 3));
  DrawBall(cx, cy, r - 3, ry - 3, Ramp::kSpace, 1, 5);
  const int inner = r - 4;
  switch (test) {
    case 1: RedPixels(cx, cy, inner); break;
    case 2: ShipTag(cx, cy, inner); break;
    case 3: Steering(cx, cy, inner); break;
    case 4: Vortex(cx, cy, inner); break;
    case 5: Frontier(cx, cy, inner); break;
    default: Puzzle(cx, cy, inner); break;
  }
}

}  // namespace zorbles::art
