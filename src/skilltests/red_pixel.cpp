#include "skilltests/red_pixel.h"

#include <algorithm>

#include "common/game_state.h"
#include "common/input.h"
#include "common/random.h"
#include "platform/kit/clock.h"
#include "platform/kit/kit.h"
#include "shell/pointer.h"
#include "shell/status_line.h"

namespace zorbles {
namespace {

constexpr int kRed = 12;

// Kept from one step to the next, and into the next run of the test.
double lastRedTime = 0;
double chancesEndTime = 0;

bool ScoresAHit() {
  const GameState& g = G();
  const PlayArea& a = g.playArea;
  return g.leftPresses > 0 && PointInRect(g.mouseX, g.mouseY, a.minX, a.maxX, a.minY, a.maxY) != g.FALSE &&
         kit::ReadPixel(g.mouseX, g.mouseY) == kRed;
}

// Red at most once every 1.5 seconds, and never once the chances are used up.
int PickColour() {
  const GameState& g = G();
  for (;;) {
    const int colour = RandomBetween(9, 15);
    if (colour != kRed) return colour;
    if (SecondsSince(lastRedTime) > 1.5 && g.chancesUsed < g.chancesPerTest) return colour;
  }
}

// A circle replaces the shape only when it fits inside the play area.
bool DrawCircleInside(int x1, int y1, int w, int h) {
  const PlayArea& a = G().playArea;
  const int radius = std::min(w, h);
  const int cx = x1 + w / 2, cy = y1 + h / 2;
  if (cx - radius < a.minX || cx + radius > a.maxX || cy - radius < a.minY || cy + radius > a.maxY) return false;
  kit::MoveTo(cx, cy);
  kit::DrawCircle(radius);
  kit::FloodFill(cx, cy);
  return true;
}

}  // namespace

ShapeSizes RedPixelSizes(bool red, int score, int chancesUsed) {
  if (red) {
    const int d = score < 5 ? -20 : chancesUsed / 2;
    return {std::max(60 - d, 5), std::max(40 - d, 5)};
  }
  if (score < 10) return {30, 20};
  if (score < 15) return {45, 30};
  if (score < 25) return {54, 36};
  return {60, 40};
}

int PointerShapeForScore(int score) {
  if (score == 33 || score == 80) return 3;
  if (score == 50 || score == 100) return 2;
  if (score == 66) return 1;
  return 0;
}

void RedPixelStep() {
  GameState& g = G();
  const PlayArea& a = g.playArea;
  const int statusX = a.minX + 110, statusY = a.maxY + 16;
  int16& score = g.testScores[g.currentTest];

  const bool hit = ScoresAHit();
  if (hit) {
    AddPoint(statusX, statusY);
    const int y = (a.minY + a.maxY) / 2;
    if (RandomFraction() < 0.5f)
      kit::MouseMoveTo(a.maxX + 10, y);
    else
      kit::MouseMoveTo(a.minX - 10, y);
  }

  const int colour = PickColour();
  const bool red = colour == kRed;
  if (red) {
    g.chancesUsed = static_cast<int16>(g.chancesUsed + 1);
    DrawStatusLine(statusX, statusY);
    lastRedTime = kit::SecondsSinceMidnight();
    if (g.chancesUsed >= g.chancesPerTest) chancesEndTime = kit::SecondsSinceMidnight();
  }

  if (g.chancesUsed >= g.chancesPerTest && SecondsSince(chancesEndTime) > 4.0) g.testDone = g.TRUE;

  // The fraction is drawn at every step, whatever the other two conditions say.
  const bool circlesDue = 10 * g.chancesUsed >= 8 * g.chancesPerTest;
  const bool circleDrawn = RandomFraction() < 0.9f;
  bool circleMode = circlesDue && circleDrawn && !hit;

  const ShapeSizes sizes = RedPixelSizes(red, score, g.chancesUsed);
  const auto sizeA = static_cast<int16>(sizes.a), sizeB = static_cast<int16>(sizes.b);
  const int x1 = red ? RandomBetween(10, static_cast<int16>(a.maxX - 10)) : RandomBetween(0, static_cast<int16>(a.maxX - 5));
  const int w = RandomBetween(sizeA, sizeB);
  const int x2 = x1 + w;
  const int y1 = red ? RandomBetween(15, static_cast<int16>(a.maxY - 15)) : RandomBetween(0, static_cast<int16>(a.maxY - 5));
  const int h = RandomBetween(sizeA, sizeB);
  const int y2 = y1 + h;

  // A red shape that would bury the pointer's 8 x 8 box is not drawn; its chance stays spent.
  const bool coversPointer = red && x1 < g.mouseX && g.mouseX + 8 <= x2 && y1 < g.mouseY && g.mouseY + 8 <= y2;
  if (!coversPointer) {
    kit::SetColor(colour);
    if (circleMode && !DrawCircleInside(x1, y1, w, h)) circleMode = false;
    if (!circleMode) kit::FillRectClipped(x1, x2, y1, y2);
  }

  const int shape = PointerShapeForScore(score);
  if (shape != 0) SetPointerShape(shape);
  ShowPointer();
}

}  // namespace zorbles
