/*
 * Checks the score and chances display: the text itself, where and in which colours it is drawn,
 * and what adding a point sets off. The drawing tests read pixels of page 0 and search the trace
 * of kit calls, so they depend on the exact form of the trace lines.
 */
#include "shell/status_line.h"

#include <gtest/gtest.h>

#include <set>

#include "common/game_state.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/music/sound.h"
#include "support/game_fixture.h"

namespace {

using zorbles::G;

TEST(StatusTextTest, ThreeDigitsOfEachNumber) {
  struct Case {
    int score, chances;
    const char* text;
  };
  // Only the last three digits are kept, so 1000 shows as 000, and a negative score wraps round:
  // 1000 - 5 = 995.
  const Case cases[] = {
      {7, 12, "007 012"}, {0, 0, "000 000"}, {1000, 100, "000 100"}, {-5, 99, "995 099"}, {123, 5, "123 005"},
  };
  for (const Case& c : cases) EXPECT_EQ(zorbles::StatusText(c.score, c.chances), c.text) << c.score;
}

class StatusLineTest : public testing_support::GameTest {
 protected:
  static int Pixel(int x, int y) { return kit::Kit().pages[0]->at(static_cast<std::size_t>(y * 320 + x)); }
};

TEST_F(StatusLineTest, ColoursChangeFromTheNinetiethChance) {
  G().currentTest = 1;
  G().statusLabelsDrawn = G().TRUE;
  G().chancesUsed = 89;
  zorbles::DrawStatusLine(141, 188);
  EXPECT_EQ(Pixel(130, 185), 8) << "a grey box below 90";
  // The pixel position (141, 188) matches text row 188 / 8 = 23 and column 141 / 8 = 17; the 12
  // after them is the digits' colour.
  EXPECT_EQ(trace().find("text 0 23 17 12 \"000 089\"") != std::string::npos, true) << trace();

  std::set<int> boxes;
  G().chancesUsed = 90;
  // If the six colours are equally likely, 40 redraws miss one of them with a chance of about 0.4
  // percent.
  for (int i = 0; i < 40; ++i) {
    zorbles::DrawStatusLine(141, 188);
    boxes.insert(Pixel(130, 185));
  }
  EXPECT_EQ(boxes, (std::set<int>{9, 10, 11, 12, 13, 14})) << "a random colour 9..14 at every redraw";
  EXPECT_NE(trace().find("text 0 23 17 0 \"000 090\""), std::string::npos) << "black digits from 90";
}

TEST_F(StatusLineTest, LabelsOncePerFrameAndBlackDigitsInTestSix) {
  G().currentTest = 6;
  zorbles::DrawStatusLine(141, 188);
  zorbles::DrawStatusLine(12, 4);
  const std::string t = trace();
  EXPECT_NE(t.find("\"score\""), std::string::npos);
  // The first and the last match are the same only if there is exactly one.
  EXPECT_EQ(t.find("\"score\""), t.rfind("\"score\"")) << "the labels are drawn once";
  EXPECT_NE(t.find("text 0 0 1 0 \"000 000\""), std::string::npos) << t;
}

TEST_F(StatusLineTest, APointPlaysTheJingleToItsEnd) {
  G().currentTest = 2;
  G().testScores[2] = 4;
  zorbles::AddPoint(141, 188);
  EXPECT_EQ(G().testScores[2], 5);
  EXPECT_NE(trace().find("music \"MBMNT255L64O3CGCGCGCG\""), std::string::npos) << trace();
  // No notes are left, so AddPoint returns only after the jingle has played out.
  EXPECT_EQ(kit::NotesWaiting(), 0);

  G().soundOn = G().FALSE;
  zorbles::AddPoint(141, 188);
  EXPECT_EQ(G().testScores[2], 6);
  EXPECT_EQ(trace().find("music"), trace().rfind("music")) << "no jingle with sound off";
}

}  // namespace
