// Tests 2 and 3 step by step: the start of a run, the player's ship, the hits, the chances.
#include "skilltests/rockets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit/clock.h"
#include "rockets_fixture.h"

namespace {

using testing_support::RocketsTest;
using zorbles::Drift;
using zorbles::G;
using zorbles::Rockets;

// Helpers that put a run into a known state between steps. They write to the live state behind
// Rockets() and G(), so what they set holds only until the next step changes it.
class RocketsStepTest : public RocketsTest {
 protected:
  // The first step and the one after it, which takes the pointer's jump to the corner.
  void StartRun(int test) {
    G().currentTest = static_cast<std::int16_t>(test);
    Step();
    Step();
  }
  // A step whose poll saw one left press at (x, y).
  static void StepWithPress(int x, int y) {
    // The poll has to come first, since it would replace the position and the press count written
    // below. Unlike Step, this does not mark the run as started, so StartRun must have been
    // called.
    zorbles::PollMouse();
    G().mouseX = static_cast<std::int16_t>(x);
    G().mouseY = static_cast<std::int16_t>(y);
    G().leftPresses = 1;
    zorbles::RocketsStep();
  }
  // A point of the alien's box on the screen in this colour.
  static std::pair<int, int> AlienPixel(int colour) {
    const zorbles::RocketsState& s = Rockets();
    // A ship's position is its left column and its bottom row: an alien at (120, 120) covers
    // columns 120 to 151 and rows 89 to 120.
    for (int y = s.alienY - 31; y <= s.alienY; ++y)
      for (int x = s.alienX; x <= s.alienX + 31; ++x)
        if (Pixel(0, x, y) == colour) return {x, y};
    ADD_FAILURE() << "no colour " << colour << " on the alien";
    return {0, 0};
  }
  static void Place(int alienX, int alienY, int playerX, int playerY) {
    zorbles::RocketsState& s = Rockets();
    s.alienX = static_cast<std::int16_t>(alienX);
    s.alienY = static_cast<std::int16_t>(alienY);
    s.playerX = static_cast<std::int16_t>(playerX);
    s.playerY = static_cast<std::int16_t>(playerY);
  }
  // The pointer moves by (dx, dy) from (160, 100) between the previous poll and the next.
  static void MovePointer(int dx, int dy) {
    // A move is the difference between two polls, so the earlier position is set by hand. That
    // makes the move exactly (dx, dy), wherever the last step left the pointer.
    Rockets().prevMouseX = 160;
    Rockets().prevMouseY = 100;
    kit::MouseMoveTo(160 + dx, 100 + dy);
  }
};

TEST_F(RocketsStepTest, TheFirstStepSetsUpTheRunAndParksThePointer) {
  G().currentTest = 3;
  kit::MouseMoveTo(200, 100);
  Step();
  const zorbles::RocketsState& s = Rockets();
  EXPECT_EQ(G().testStarted, G().TRUE);
  EXPECT_GE(s.oldAlienX, 153 - 9);
  EXPECT_LE(s.oldAlienX, 153 + 9);
  EXPECT_EQ(s.oldAlienY, 111);
  EXPECT_EQ(s.playerX, 153) << "the pointer had not moved yet";
  EXPECT_EQ(s.playerY, 171);
  EXPECT_EQ(s.chancesEndTime, -1);
  EXPECT_EQ(PlayAreaDifferences(FieldWithShips(s.image, s.alienX, s.alienY, true, 153, 171)), 0);
  int x = 0, y = 0, buttons = 0;
  kit::MouseState(x, y, buttons);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(20, 40));

  Step();
  // The pointer went 180 columns left and 60 rows up, yet the ship moves equally far both ways:
  // the direction of the jump counts, not its length.
  const int moved = 153 - s.playerX;
  EXPECT_GE(moved, 1) << "the jump to (20, 40) moves the ship left and up";
  EXPECT_LE(moved, 4);
  EXPECT_EQ(171 - s.playerY, moved);
}

TEST_F(RocketsStepTest, TestTwoNeverDrawsThePlayersShip) {
  StartRun(2);
  const zorbles::RocketsState& s = Rockets();
  // The expected picture holds the alien alone, so any pixel of a player's ship in the play area
  // would count as a difference.
  EXPECT_EQ(PlayAreaDifferences(FieldWithShips(s.image, s.alienX, s.alienY)), 0);
}

struct Movement {
  const char* what;
  int pointerDX, pointerDY;
  int alienX;  // the player's ship is at (150, 130), the alien on the same row
  std::set<std::pair<int, int>> moves;
};

// GoogleTest finds this overload through the type's namespace and uses it to name the case in its
// messages; without it a struct is shown as raw bytes.
void PrintTo(const Movement& m, std::ostream* out) { *out << m.what; }

class PlayerMovementTest : public RocketsStepTest, public ::testing::WithParamInterface<Movement> {};

TEST_P(PlayerMovementTest, TheShipFollowsThePointersDirectionByAFewPixels) {
  const Movement& m = GetParam();
  StartRun(3);
  std::set<std::pair<int, int>> moves;
  // How far the ship goes is drawn at random, so 40 moves from the same spot are gathered.
  // Comparing whole sets demands that each listed move occurs and that no other does; the
  // fixture's fixed seed makes the result repeatable.
  for (int n = 0; n < 40; ++n) {
    Place(m.alienX, 130, 150, 130);
    MovePointer(m.pointerDX, m.pointerDY);
    Step();
    moves.insert({Rockets().playerX - 150, Rockets().playerY - 130});
  }
  EXPECT_EQ(moves, m.moves);
}

// Nearness is measured in columns here: an alien at 100 is 50 away and gives moves of 1 or 2
// pixels, one at 60 is 90 away and gives 3 or 4.
INSTANTIATE_TEST_SUITE_P(
    Pointer, PlayerMovementTest,
    ::testing::Values(Movement{"still", 0, 0, 100, {{0, 0}}},
                      Movement{"one pixel left and up, near", -1, -1, 100, {{-1, -1}, {-2, -2}}},
                      Movement{"a long sweep, near", -150, -90, 100, {{-1, -1}, {-2, -2}}},
                      Movement{"right and down, far", 5, 3, 60, {{3, 3}, {4, 4}}},
                      Movement{"left only, far", -3, 0, 60, {{-3, 0}, {-4, 0}}},
                      Movement{"exactly 60 away is near", 0, 4, 210, {{0, 1}, {0, 2}}}));

struct Clamp {
  const char* what;
  int startX, startY, pointerDX, pointerDY, endX, endY;
};

void PrintTo(const Clamp& c, std::ostream* out) { *out << c.what; }

class PlayerClampTest : public RocketsStepTest, public ::testing::WithParamInterface<Clamp> {};

TEST_P(PlayerClampTest, TheShipStaysInsideItsRange) {
  const Clamp& c = GetParam();
  StartRun(3);
  // Five rounds cover different random step lengths. From (32, 170) even the shortest step of one
  // pixel reaches the corner (31, 171), and longer ones must be cut to it.
  for (int n = 0; n < 5; ++n) {
    Place(150, 111, c.startX, c.startY);
    MovePointer(c.pointerDX, c.pointerDY);
    Step();
    EXPECT_EQ(Rockets().playerX, c.endX);
    EXPECT_EQ(Rockets().playerY, c.endY);
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, PlayerClampTest,
                         ::testing::Values(Clamp{"lowest, one pixel above the alien's", 100, 171, 0, 9, 100, 171},
                                           Clamp{"left edge", 31, 120, -9, 0, 31, 120},
                                           Clamp{"right edge", 243, 120, 9, 0, 243, 120},
                                           Clamp{"top edge", 100, 82, 0, -9, 100, 82},
                                           Clamp{"bottom-left corner", 32, 170, -9, 9, 31, 171}));

// The alien from where it is with the motion it has, one step at a time: it keeps pressing
// against an edge, and slows down in the lower right of the play area.
TEST_F(RocketsStepTest, TheAlienKeepsItsMotionAtAnEdgeAndSlowsInTheLowerRight) {
  StartRun(2);
  zorbles::RocketsState& s = Rockets();
  for (int n = 0; n < 5; ++n) {
    // Position, motion and turnProb are all put back before each step, so every round starts alike
    // and not from what the previous step made of them. The low turnProb makes a random turn
    // unlikely to hide the motion being checked.
    s.turnProb = 0.01f;
    Place(137, 82, 150, 171);
    s.alienDX = 0;
    s.alienDY = -2;
    Step();
    EXPECT_EQ(std::make_pair(int{s.alienX}, int{s.alienY}), std::make_pair(137, 82)) << "clamped at the top";
    EXPECT_EQ(s.alienDY, -2) << "the motion is kept";

    s.turnProb = 0.01f;
    // The alien comes here with speed 2 in both directions, so a result of at most 1 shows that
    // the place itself slowed it.
    Place(200, 150, 150, 171);
    s.alienDX = 2;
    s.alienDY = -2;
    Step();
    EXPECT_LE(std::abs(s.alienDX), 1) << "speed 1 or a halt";
    EXPECT_LE(std::abs(s.alienDY), 1);
    EXPECT_LE(std::abs(s.alienX - 200), 1);
  }
}

struct Alignment {
  const char* what;
  int alienX, alienY, playerX, playerY, pointerDY;
  int points;
};

void PrintTo(const Alignment& a, std::ostream* out) { *out << a.what; }

class AlignmentTest : public RocketsStepTest, public ::testing::WithParamInterface<Alignment> {};

TEST_P(AlignmentTest, TestThreeScoresOnlyExactAlignment) {
  const Alignment& a = GetParam();
  StartRun(3);
  Place(a.alienX, a.alienY, a.playerX, a.playerY);
  // Speed 1 is none of the values accepted after a hit (-2, 0 and 2), so a hit that left the
  // motion alone would fail below.
  Rockets().alienDX = Rockets().alienDY = 1;
  MovePointer(0, a.pointerDY);
  Step();
  EXPECT_EQ(G().testScores[3], a.points);
  if (a.points > 0) {
    EXPECT_NE(trace().find("music \"MBMNT255L64O3CGCGCGCG\""), std::string::npos) << "the point jingle";
    const std::set<int> speeds{-2, 0, 2};
    EXPECT_TRUE(speeds.count(Rockets().alienDX) && speeds.count(Rockets().alienDY))
        << "a hit sends the alien off in a new direction at speed 2, or halts it";
  }
}

// In the last row the player is pushed down but held at 171, its lowest row, while the alien
// stands at 172, so the two cannot line up there.
INSTANTIATE_TEST_SUITE_P(
    Ships, AlignmentTest,
    ::testing::Values(Alignment{"aligned", 120, 120, 120, 120, 0, 1},
                      Alignment{"one pixel to the right", 120, 120, 121, 120, 0, 0},
                      Alignment{"one pixel below", 120, 119, 120, 120, 0, 0},
                      Alignment{"alien at its lowest, player pushing down", 120, 172, 120, 171, 5, 0}));

TEST_F(RocketsStepTest, AShipThatStaysAlignedScoresAtEveryStep) {
  StartRun(3);
  for (int n = 0; n < 3; ++n) {
    // A hit sends the alien off, so the ships are lined up again each time. Three steps must give
    // three points: nothing has to part the ships between two hits.
    Place(120, 120, 120, 120);
    MovePointer(0, 0);
    Step();
  }
  EXPECT_EQ(G().testScores[3], 3);
}

struct Press {
  const char* what;
  int alienColour;  // pressed on a pixel of this colour of the alien, or, when 0,
  int redX, redY;   // on a bright red pixel put here
  int points;
};

void PrintTo(const Press& p, std::ostream* out) { *out << p.what; }

class PressTest : public RocketsStepTest, public ::testing::WithParamInterface<Press> {};

TEST_P(PressTest, TestTwoScoresALeftPressOnBrightRedInThePlayArea) {
  const Press& p = GetParam();
  StartRun(2);
  std::pair<int, int> at{p.redX, p.redY};
  // Colour 0 can serve as the mark for "use redX and redY" because it is the transparent colour of
  // the ship images and is never looked for on the alien.
  if (p.alienColour != 0) {
    at = AlienPixel(p.alienColour);
  } else {
    // The step judges the visible page, so page 0 must be the active one before drawing. FillRect
    // takes both columns first and then both rows, which makes this a single pixel.
    kit::SetActivePage(0);
    kit::SetColor(12);
    kit::FillRect(at.first, at.first, at.second, at.second);
  }
  StepWithPress(at.first, at.second);
  EXPECT_EQ(G().testScores[2], p.points);
}

INSTANTIATE_TEST_SUITE_P(Places, PressTest,
                         ::testing::Values(Press{"red panel", 12, 0, 0, 1}, Press{"white", 15, 0, 0, 0},
                                           Press{"grey", 7, 0, 0, 0}, Press{"red star", 0, 40, 60, 1},
                                           Press{"red outside the play area", 0, 10, 100, 0}));

TEST_F(RocketsStepTest, NoPressNoPointEvenOverRed) {
  StartRun(2);
  const auto [x, y] = AlienPixel(12);
  // The same order as in StepWithPress, but leftPresses stays as the poll left it, so the missing
  // press is the only difference from a scoring step.
  zorbles::PollMouse();
  G().mouseX = static_cast<std::int16_t>(x);
  G().mouseY = static_cast<std::int16_t>(y);
  zorbles::RocketsStep();
  EXPECT_EQ(G().testScores[2], 0);
}

// A run of three chances to its end: changes a second or more apart, the count never past the
// limit, the end on the first step more than a second after the last chance, a step per tick.
TEST_F(RocketsStepTest, ChancesAreSpentOnAppearanceChangesUntilTheEnd) {
  G().chancesPerTest = 3;
  G().currentTest = 2;
  // This is a reference to the live state, so its fields change with every Step; lastChange below
  // has to be a copy for a change to be noticed.
  const zorbles::RocketsState& s = Rockets();
  std::vector<float> changes;
  // A run starts with image 1, which gives the first change something to be compared with.
  std::vector<int> images{1};
  std::vector<double> stepTimes;
  std::int32_t previousTicks = kit::ClockTicks();
  while (G().testDone == G().FALSE && stepTimes.size() < 5000) {
    // The time is taken before the step, so the last two entries tell when the final step and the
    // one before it began.
    stepTimes.push_back(kit::SecondsSinceMidnight());
    const float lastChange = s.lastChangeTime;
    Step();
    const std::int32_t ticks = kit::ClockTicks();
    ASSERT_EQ(ticks - previousTicks, 1) << "one step a clock tick, step " << stepTimes.size();
    previousTicks = ticks;
    ASSERT_LE(G().chancesUsed, 3);
    if (s.lastChangeTime != lastChange) {
      changes.push_back(s.lastChangeTime);
      EXPECT_NE(s.image, images.back()) << "a change always shows another image";
      images.push_back(s.image);
    }
  }
  ASSERT_EQ(G().testDone, G().TRUE);
  ASSERT_EQ(changes.size(), 3u);
  for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_GE(changes[i] - changes[i - 1], 1.0f);
  EXPECT_EQ(s.chancesEndTime, changes.back());
  // Together these two checks fix the moment of the end: the final step began more than a second
  // after the last chance, the one before it did not, so no step was wasted.
  EXPECT_GT(stepTimes.back() - s.chancesEndTime, 1.0) << "the last step";
  EXPECT_LE(stepTimes[stepTimes.size() - 2] - s.chancesEndTime, 1.0) << "the step before it";
  for (const char* shown : {"\"000 001\"", "\"000 002\"", "\"000 003\""})
    EXPECT_NE(trace().find(shown), std::string::npos) << shown;

  // Stepping on past the end must neither raise chancesUsed above 3 nor write a status line for a
  // fourth chance.
  for (int n = 0; n < 2000; ++n) Step();
  EXPECT_GT(images.size(), 3u);
  EXPECT_EQ(G().chancesUsed, 3) << "changes go on without counting";
  EXPECT_EQ(trace().find("\"000 004\""), std::string::npos);
}

struct Eagerness {
  int score;
  float changeProb;
};

void PrintTo(const Eagerness& e, std::ostream* out) { *out << "score " << e.score; }

class ChangeProbabilityTest : public RocketsStepTest, public ::testing::WithParamInterface<Eagerness> {};

TEST_P(ChangeProbabilityTest, BetterPlayersSpendTheirChancesSooner) {
  G().currentTest = 2;
  Step();
  G().testScores[2] = static_cast<std::int16_t>(GetParam().score);
  // The score stays as set, since test 2 gives points only for a left press and none is made. The
  // tolerance of 0.0005 is a tenth of the smallest gap between two rows, so neighbouring rows
  // cannot be confused.
  for (int n = 0; n < 60; ++n) Step();
  EXPECT_NEAR(Rockets().changeProb, GetParam().changeProb, 0.0005f) << "score " << GetParam().score;
}

INSTANTIATE_TEST_SUITE_P(Scores, ChangeProbabilityTest,
                         ::testing::Values(Eagerness{0, 0.0295f}, Eagerness{9, 0.037f}, Eagerness{32, 0.042f},
                                           Eagerness{99, 0.047f}));

TEST_F(RocketsStepTest, ANewRunStartsAfreshButKeepsItsLeanings) {
  StartRun(2);
  Drift().jitterX = 2;
  for (int n = 0; n < 30; ++n) Step();
  // A copy, not a reference, because the step that starts the new run overwrites the live state.
  const zorbles::RocketsState before = Rockets();
  const float jitterProb = Drift().jitterProb;
  // Were these zero, the comparisons below would also hold for a run that had cleared them.
  ASSERT_GT(before.turnProb, 0);
  ASSERT_GT(before.changeProb, 0);

  // Clearing testStarted makes the next step set up a run again, and Step marks it as started
  // afterwards. The alien's start row, the player's column and the end time return to their first
  // values, while the three probabilities carry over.
  G().testStarted = G().FALSE;
  Step();
  const zorbles::RocketsState& s = Rockets();
  EXPECT_EQ(s.turnProb, before.turnProb);
  EXPECT_EQ(s.changeProb, before.changeProb);
  EXPECT_EQ(Drift().jitterProb, jitterProb);
  EXPECT_EQ(s.oldAlienY, 111);
  EXPECT_EQ(s.playerX, 153);
  EXPECT_EQ(s.chancesEndTime, -1);
  EXPECT_EQ(Drift().jitterX, 0) << "the drift is chosen again";
}

}  // namespace
