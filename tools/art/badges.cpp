// The badges of the six skill tests, for the story and the how-to picture.
#include <algorithm>

#include "canvas.h"
#include "platform/kit.h"
#include "sprites.h"

namespace zorbles::art {
namespace {

void Dot(int x, int y, int r, std::uint8_t colour) { FillEllipse(x, y, r, std::max(0, r * 5 / 6), colour); }

void Line(int x0, int y0, int x1, int y1, std::uint8_t colour) {
  kit::SetColor(colour);
  kit::MoveTo(x0, y0);
  kit::DrawLineTo(x1, y1);
}

void Crosshair(int x, int y, int r) {
  kit::SetColor(kWhite);
  kit::MoveTo(x, y);
  kit::DrawCircle(r);
  Line(x - r - 2, y, x - 2, y, kWhite);
  Line(x + 2, y, x + r + 2, y, kWhite);
  Line(x, y - r - 2, x, y - 2, kWhite);
  Line(x, y + 2, x, y + r + 2, kWhite);
}

// A little ship seen from above, nose towards `dir` (-1 left, 1 right).
void Ship(int x, int y, int s, int dir, Ramp ramp) {
  FillPolygon({{x + dir * s, y}, {x - dir * s, y - s / 2}, {x - dir * s / 2, y}, {x - dir * s, y + s / 2}}, Shade(ramp, 12));
  Put(x + dir * s / 3, y, kWhite);
}

void RedPixels(int cx, int cy, int r) {
  Prng prng(61);
  constexpr std::uint8_t kInks[] = {kLightBlue, kLightGreen, kYellow, kLightMagenta, kLightCyan, kBrown};
  for (int i = 0; i < 9; ++i) {
    const int x = cx + prng.Between(-r * 2 / 3, r * 2 / 3), y = cy + prng.Between(-r / 2, r / 2);
    if (i % 2) {
      kit::SetColor(kInks[i % 6]);
      kit::FillRect(x - 2, x + 2, y - 2, y + 1);
    } else {
      Dot(x, y, 2, kInks[i % 6]);
    }
  }
  Dot(cx + r / 4, cy - r / 5, 2, kLightRed);
  Crosshair(cx + r / 4, cy - r / 5, 5);
}

void ShipTag(int cx, int cy, int r) {
  Ship(cx - r / 4, cy + r / 5, r / 3, 1, Ramp::kMetal);
  Ship(cx + r / 3, cy - r / 3, r / 4, -1, Ramp::kGold);
  Crosshair(cx - r / 4, cy + r / 5, 6);
}

void Steering(int cx, int cy, int r) {
  kit::SetColor(Shade(Ramp::kLime, 12));
  for (int a = 200; a <= 330; a += 3) Put(cx + Cos(a) * r / 2 / 1024, cy + r / 6 + Sin(a) * r / 2 / 1024, Shade(Ramp::kLime, 13));
  FillPolygon({{cx + r / 2 - 3, cy - r / 6}, {cx + r / 2 + 4, cy - r / 6 + 1}, {cx + r / 2, cy + 3}}, Shade(Ramp::kLime, 13));
  Ship(cx - r / 3, cy + r / 4, r / 3, 1, Ramp::kIce);
  Dot(cx + r / 3, cy + r / 3, 2, Shade(Ramp::kGold, 14));
}

void Vortex(int cx, int cy, int r) {
  for (int a = 0; a < 900; a += 4) {
    const int d = a * r * 2 / 3 / 900;
    Put(cx + Cos(a) * d / 1024, cy + Sin(a) * d * 5 / 6 / 1024, Shade(Ramp::kPurple, 6 + a / 100));
  }
  for (const int a : {80, 330, 560}) {
    const int d = a * r * 2 / 3 / 900;
    DrawBall(cx + Cos(a) * d / 1024, cy + Sin(a) * d * 5 / 6 / 1024, 3, 3, Ramp::kLime, 5, 15);
  }
  Line(cx - r * 2 / 3, cy + r / 2, cx - r / 4, cy + r / 6, Shade(Ramp::kFlame, 14));
}

void Frontier(int cx, int cy, int r) {
  kit::SetColor(Shade(Ramp::kTeal, 13));
  kit::MoveTo(cx, cy);
  kit::DrawCircle(r * 2 / 3);
  kit::SetColor(Shade(Ramp::kTeal, 8));
  kit::DrawCircle(r * 2 / 3 - 1);
  DrawBall(cx - 3, cy - 2, 3, 3, Ramp::kPink, 5, 15);
  DrawBall(cx + 5, cy + 3, 3, 3, Ramp::kPink, 5, 15);
  Ship(cx + r * 2 / 3, cy - 1, 4, 1, Ramp::kGold);
}

void Puzzle(int cx, int cy, int r) {
  constexpr Ramp kTiles[] = {Ramp::kCrimson, Ramp::kGold, Ramp::kLime, Ramp::kTeal, Ramp::kSpace, Ramp::kPurple,
                             Ramp::kFlame, Ramp::kPink, Ramp::kGreen};
  constexpr int kOrder[] = {4, 0, 7, 2, 8, 5, 1, 6, 3};
  const int cell = r / 3 + 1, left = cx - cell * 3 / 2, top = cy - cell * 3 / 2 + 1;
  for (int i = 0; i < 9; ++i) {
    const int x = left + i % 3 * cell, y = top + i / 3 * cell * 5 / 6;
    Plate({x, x + cell - 2, y, y + cell * 5 / 6 - 2}, kTiles[kOrder[i]], 10, 1);
  }
}

}  // namespace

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
