#include "skilltests/rockets.h"

#include <cmath>
#include <cstdlib>

#include "common/game_state.h"
#include "common/input.h"
#include "common/random.h"
#include "platform/kit/clock.h"
#include "platform/kit/kit.h"
#include "shell/pictures.h"
#include "shell/pointer.h"
#include "shell/status_line.h"
#include "skilltests/ship_images.h"
#include "skilltests/star_field.h"

namespace zorbles {
namespace {

constexpr int kBrightRed = 12;
constexpr int kShip = kShipImageSide;

int Sign(int value) { return (value > 0) - (value < 0); }

bool Chance(float probability) { return RandomFraction() < probability; }

float Now() { return static_cast<float>(kit::SecondsSinceMidnight()); }

int StatusX() { return G().playArea.minX + 110; }
int StatusY() { return G().playArea.maxY + 16; }

// A fresh field, the alien near the middle heading right, the player's ship at the bottom and the
// pointer parked outside the play area.
void StartRun() {
  GameState& g = G();
  RocketsState& s = Rockets();
  const PlayArea& a = g.playArea;
  g.testStarted = g.TRUE;
  BuildShipImages();
  StartStarField();
  s.image = 1;
  s.alienX = static_cast<std::int16_t>((a.minX + a.maxX) / 2 - RandomBetween(1, 10));
  s.alienX = static_cast<std::int16_t>(s.alienX + RandomBetween(1, 10));
  s.alienY = static_cast<std::int16_t>((a.minY + a.maxY) / 2);
  s.alienDX = 2;
  s.alienDY = 0;
  s.lastChangeTime = 0;
  s.chancesEndTime = -1;
  s.playerX = static_cast<std::int16_t>((a.minX + a.maxX) / 2);
  s.playerY = static_cast<std::int16_t>(a.maxY - 1);
  HidePointer();
  kit::MouseMoveTo(20, 40);
  // The pointer's jump to the corner counts as a movement at the next step.
  s.prevMouseX = g.mouseX;
  s.prevMouseY = g.mouseY;
  ShowPointer();
}

// The player's ship follows the direction the pointer moved, by a few pixels however far it went:
// faster while far from the alien. Its lowest place is one pixel above the alien's.
void MovePlayer() {
  const GameState& g = G();
  RocketsState& s = Rockets();
  const PlayArea& a = g.playArea;
  s.oldPlayerX = s.playerX;
  s.oldPlayerY = s.playerY;
  int speed = RandomBetween(1, 2);
  if (std::abs(s.alienX - s.playerX) + std::abs(s.alienY - s.playerY) > 60) speed += 2;
  s.playerX = static_cast<std::int16_t>(s.playerX + Sign(g.mouseX - s.prevMouseX) * speed);
  s.playerY = static_cast<std::int16_t>(s.playerY + Sign(g.mouseY - s.prevMouseY) * speed);
  s.prevMouseX = g.mouseX;
  s.prevMouseY = g.mouseY;
  ClampValue(s.playerX, a.minX, a.maxX - kShip);
  ClampValue(s.playerY, a.minY + kShip, a.maxY - 1);
}

// Test 2: a left press in the play area on bright red. Test 3: the ships exactly aligned, the
// alien where the last frame showed it.
bool Hit() {
  const GameState& g = G();
  const RocketsState& s = Rockets();
  const PlayArea& a = g.playArea;
  if (g.currentTest == 2)
    return g.leftPresses > 0 && PointInRect(g.mouseX, g.mouseY, a.minX, a.maxX, a.minY, a.maxY) != g.FALSE &&
           kit::ReadPixel(g.mouseX, g.mouseY) == kBrightRed;
  return s.alienX == s.playerX && s.alienY == s.playerY;
}

bool NearCorner(int x, int y) {
  const RocketsState& s = Rockets();
  return std::abs(s.alienX - x) + std::abs(s.alienY - y) < 50;
}

// Slow in the lower right, sometimes turning back near a corner, a new direction after a hit,
// random turns; pressed against an edge the ship keeps its motion until it turns.
void MoveAlien(bool hit) {
  RocketsState& s = Rockets();
  const PlayArea& a = G().playArea;
  s.oldAlienX = s.alienX;
  s.oldAlienY = s.alienY;

  const bool renewTurns = Chance(0.01f);
  if (s.turnProb < 0.01f || renewTurns) s.turnProb = RandomFraction() * RandomFraction() * 0.1f + 0.01f;

  if (std::abs(s.alienX - (a.minX + a.maxX)) + std::abs(s.alienY - (a.minY + a.maxY)) < 200) {
    if (Chance(0.911f)) {
      s.alienDX = static_cast<std::int16_t>(Sign(s.alienDX));
      s.alienDY = static_cast<std::int16_t>(Sign(s.alienDY));
      if (s.alienDX == 0 && s.alienDY == 0) {
        s.alienDX = RandomBetween(-1, 1);
        s.alienDY = RandomBetween(-1, 1);
      }
    } else {
      s.alienDX = s.alienDY = 0;
    }
  }

  bool stop = false;
  const int corners[4][2] = {
      {a.minX, a.minY + kShip}, {a.minX, a.maxY}, {a.maxX - kShip, a.minY + kShip}, {a.maxX - kShip, a.maxY}};
  for (const auto& corner : corners)
    if (NearCorner(corner[0], corner[1])) stop = Chance(0.25f);
  if (hit) stop = true;
  if (stop) {
    if (Chance(0.5f) && !hit) {
      s.alienDX = static_cast<std::int16_t>(-s.alienDX);
      s.alienDY = static_cast<std::int16_t>(-s.alienDY);
    } else {
      s.alienDX = static_cast<std::int16_t>(2 * RandomBetween(-1, 1));
      s.alienDY = static_cast<std::int16_t>(2 * RandomBetween(-1, 1));
    }
  }

  if (Chance(s.turnProb)) s.alienDX = static_cast<std::int16_t>(2 * RandomBetween(-1, 1));
  if (Chance(s.turnProb)) s.alienDY = static_cast<std::int16_t>(2 * RandomBetween(-1, 1));

  std::int16_t x = static_cast<std::int16_t>(s.alienX + s.alienDX);
  std::int16_t y = static_cast<std::int16_t>(s.alienY + s.alienDY);
  ClampValue(x, a.minX, a.maxX - kShip);
  ClampValue(y, a.minY + kShip, a.maxY);
  s.alienX = x;
  s.alienY = y;
}

// A change of appearance spends a chance, at most one a second; better players get changes
// sooner. Changes go on once the chances are spent, without counting.
void MaybeChangeAppearance() {
  GameState& g = G();
  RocketsState& s = Rockets();
  if (Chance(0.2f)) {
    const double score = g.testScores[static_cast<std::size_t>(g.currentTest)];
    s.changeProb = static_cast<float>(0.0333 * std::pow((score + 1) * 0.3, 0.1));
  }
  const bool change = Chance(s.changeProb);
  if (!change || SecondsSince(s.lastChangeTime) < 1.0) return;
  std::int16_t image = s.image;
  while (image == s.image) image = RandomBetween(1, kShipImageCount);
  s.image = image;
  if (g.chancesUsed < g.chancesPerTest) ++g.chancesUsed;
  DrawStatusLine(StatusX(), StatusY());
  if (g.chancesUsed == g.chancesPerTest && s.chancesEndTime == -1) s.chancesEndTime = Now();
  s.lastChangeTime = Now();
}

}  // namespace

RocketsState& Rockets() {
  static RocketsState state;
  return state;
}

void RocketsStep() {
  GameState& g = G();
  RocketsState& s = Rockets();
  if (g.testStarted != g.TRUE) StartRun();

  kit::SetVisualPage(0);
  kit::SetActivePage(0);
  WaitMusicDone();
  MovePlayer();
  const bool hit = Hit();
  if (hit) AddPoint(StatusX(), StatusY());
  if (g.chancesUsed >= g.chancesPerTest && SecondsSince(s.chancesEndTime) > 1.0) g.testDone = g.TRUE;
  MoveAlien(hit);
  MaybeChangeAppearance();
  DrawScheduledFrame({s.alienX, s.alienY, s.oldAlienX, s.oldAlienY}, s.image,
                     {s.playerX, s.playerY, s.oldPlayerX, s.oldPlayerY});
  kit::SetActivePage(0);
  kit::SetVisualPage(0);
  // One step a clock tick.
  WaitSeconds(0.01);
}

}  // namespace zorbles
