/*
 * Plays the red pixel test one step at a time and reads back the score, the trace, the pointer and
 * the pixels. Presses and pointer positions are written straight into the game state, and the
 * colour under the pointer straight into page 0, so a single step can be judged alone. The two
 * table tests need none of this and call the size and shape functions directly. One test plays a
 * whole run instead, letting a clock tick pass before each step until the game reports the end.
 */
#include "skilltests/red_pixel.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

#include "common/game_state.h"
#include "common/input.h"
#include "platform/kit/clock.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"
#include "platform/music/sound.h"
#include "shell/screen_frame.h"
#include "support/game_fixture.h"

namespace {

using zorbles::G;

TEST(RedPixelTablesTest, ShapeSizesByScoreAndChances) {
  struct Case {
    bool red;
    int score, chances, a, b;
  };
  const Case cases[] = {
      {true, 0, 50, 80, 60},    // below 5 points red shapes stay large
      {true, 4, 100, 80, 60},
      {true, 5, 0, 60, 40},
      {true, 5, 41, 40, 20},    // d = 20
      {true, 9, 100, 10, 5},    // B raised to 5
      {false, 9, 0, 30, 20},
      {false, 10, 0, 45, 30},
      {false, 14, 0, 45, 30},
      {false, 15, 0, 54, 36},
      {false, 24, 0, 54, 36},
      {false, 25, 99, 60, 40},
  };
  // From 5 points up the red rows fit 60 - d and 40 - d, with d half of the chances. 41 chances
  // give d = 20, so 40 and 20; 100 give d = 50, so 10 and -10, and the latter is raised to 5.
  for (const Case& c : cases) {
    const zorbles::ShapeSizes s = zorbles::RedPixelSizes(c.red, c.score, c.chances);
    EXPECT_EQ(s.a, c.a) << c.red << " " << c.score << " " << c.chances;
    EXPECT_EQ(s.b, c.b) << c.red << " " << c.score << " " << c.chances;
  }
}

TEST(RedPixelTablesTest, PointerShapeByScore) {
  // The special shapes belong to single scores, not to ranges: 33 gives shape 3, while 32 and 34
  // on either side of it give shape 0.
  const int shapes[][2] = {{0, 0}, {32, 0}, {33, 3}, {34, 0}, {50, 2}, {66, 1}, {80, 3}, {100, 2}, {101, 0}};
  for (const auto& s : shapes) EXPECT_EQ(zorbles::PointerShapeForScore(s[0]), s[1]) << s[0];
}

class RedPixelTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    G().currentTest = 1;
    G().statusLabelsDrawn = G().TRUE;
    zorbles::SetStandardPlayArea();
  }
  // A red dot at (x, y) on page 0, the pointer on it after `presses` left presses.
  static void PressOnRed(int x, int y, int presses) {
    // A page holds 320 bytes a row, so (100, 100) is byte 100 * 320 + 100 = 32100. Call this again
    // before each step that should score, since a step may draw over the dot and move the pointer.
    kit::Kit().pages[0]->at(static_cast<std::size_t>(y * 320 + x)) = 12;
    G().leftPresses = static_cast<std::int16_t>(presses);
    G().mouseX = static_cast<std::int16_t>(x);
    G().mouseY = static_cast<std::int16_t>(y);
  }
  static int Jingles(const std::string& trace) {
    int n = 0;
    for (auto at = trace.find("MBMNT255L64O3CGCGCGCG"); at != std::string::npos; at = trace.find("MBMNT255L64O3CGCGCGCG", at + 1)) ++n;
    return n;
  }
};

TEST_F(RedPixelTest, ALeftPressOnARedPixelInsideThePlayAreaScoresOnce) {
  PressOnRed(100, 100, 3);
  // Three presses are waiting, yet the step may give one point and one jingle only.
  zorbles::RedPixelStep();
  EXPECT_EQ(G().testScores[1], 1);
  EXPECT_EQ(Jingles(trace()), 1);
  EXPECT_EQ(kit::NotesWaiting(), 0) << "the jingle has played out";
  int x = 0, y = 0, buttons = 0;
  kit::MouseState(x, y, buttons);
  // Both columns lie outside the play area, which runs from 31 to 275, so the pointer no longer
  // rests on the dot that scored.
  EXPECT_TRUE(x == 285 || x == 21) << x;
  EXPECT_EQ(y, 111);
  EXPECT_EQ(G().cursorShown, G().TRUE);
}

TEST_F(RedPixelTest, NoPointWithoutALeftPressOnRedInsideThePlayArea) {
  struct Case {
    int x, y;
    std::int16_t left, right;
    const char* why;
  };
  const Case cases[] = {
      {31, 175, 1, 0, "red on the frame below the play area"},
      {30, 100, 1, 0, "just left of the play area"},
      {100, 100, 0, 2, "a right press"},
      {100, 100, 0, 0, "no press"},
  };
  for (const Case& c : cases) {
    G().testScores[1] = 0;
    PressOnRed(c.x, c.y, c.left);
    G().rightPresses = c.right;
    zorbles::RedPixelStep();
    EXPECT_EQ(G().testScores[1], 0) << c.why;
  }
  // The last case left rightPresses at 0, and (120, 120) is inside the play area, so the colour is
  // all that can refuse this point.
  G().leftPresses = 1;
  G().mouseX = 120;
  G().mouseY = 120;
  kit::Kit().pages[0]->at(120 * 320 + 120) = 9;
  zorbles::RedPixelStep();
  EXPECT_EQ(G().testScores[1], 0) << "a press on another colour";
}

TEST_F(RedPixelTest, EveryRedShapeSpendsAChanceAndTheRunEndsFourSecondsAfterTheLast) {
  G().chancesPerTest = 5;
  G().mouseX = 0;
  G().mouseY = 0;
  std::vector<double> redTimes;
  int steps = 0;
  // The pointer stays at (0, 0), outside the play area, so no point disturbs the run. The cap of
  // 2000 steps makes a run that never ends fail at the assertion below instead of hanging.
  while (G().testDone == G().FALSE && steps < 2000) {
    kit::WaitTicks(1);
    const int before = G().chancesUsed;
    zorbles::RedPixelStep();
    ASSERT_LE(G().chancesUsed, G().chancesPerTest);
    if (G().chancesUsed != before) redTimes.push_back(kit::SecondsSinceMidnight());
    ++steps;
  }
  ASSERT_EQ(G().testDone, G().TRUE);
  ASSERT_EQ(redTimes.size(), 5u);
  for (std::size_t i = 1; i < redTimes.size(); ++i) EXPECT_GT(redTimes[i] - redTimes[i - 1], 1.5);
  const double closing = kit::SecondsSinceMidnight() - redTimes.back();
  EXPECT_GT(closing, 4.0);
  EXPECT_LT(closing, 4.2);
  // One status line for each chance, the last one "000 005", in red digits below the play area.
  const std::string t = trace();
  EXPECT_NE(t.find("text 0 23 17 12 \"000 005\""), std::string::npos) << t;
  EXPECT_EQ(t.find("\"000 006\""), std::string::npos);

  // Every pixel outside the play area is as it was: shapes are clipped to it.
  int outside = 0;
  // Rows 184 to 191 are left out because the status text stands there: text row 23 starts at 23 *
  // 8 = 184 and is 8 pixels high.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if ((x < 31 || x > 275 || y < 50 || y > 172) && !(y >= 184 && y <= 191)) outside += kit::Kit().pages[0]->at(static_cast<std::size_t>(y * 320 + x)) != 0;
  EXPECT_EQ(outside, 0);
}

TEST_F(RedPixelTest, ThePointerShapeFollowsTheScore) {
  G().testScores[1] = 32;
  PressOnRed(100, 100, 1);
  zorbles::RedPixelStep();
  // The point is added before the shape is chosen: 32 becomes 33 in this step, and the pointer
  // already has the shape for 33.
  EXPECT_EQ(G().testScores[1], 33);
  EXPECT_EQ(kit::Kit().pointer.masks[1], 0xEFBF) << "the cross outline";
  G().testScores[1] = 49;
  PressOnRed(100, 100, 1);
  zorbles::RedPixelStep();
  EXPECT_EQ(kit::Kit().pointer.masks[1], 0xE03F) << "the solid cross";
  // The mask array holds 16 rows of screen mask, then 16 of cursor mask, so 16 + 1 is row 1 of the
  // second. 0xE03F clears bits 6 to 12 and 0x0F80 sets bits 7 to 11, one pixel in from each side.
  EXPECT_EQ(kit::Kit().pointer.masks[16 + 1], 0x0F80);
}

}  // namespace
