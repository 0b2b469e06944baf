// The text panels in the play area: line placement, the series panel, the instructions and the
// run summary.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/game_state.h"
#include "platform/kit/clock.h"
#include "shell/instructions.h"
#include "shell/panel_text.h"
#include "shell/run_summary.h"
#include "shell/series_panel.h"
#include "support/game_fixture.h"
#include "support/scratch_folder.h"

namespace {

using zorbles::G;

// The text lines of a trace, without their time: "PAGE ROW COL COLOUR \"TEXT\"".
std::vector<std::string> TextLines(const std::string& trace) {
  std::vector<std::string> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(" text ");
    // The 6 skips the length of " text " itself, leaving the page number as the first item.
    if (at != std::string::npos) lines.push_back(line.substr(at + 6));
  }
  return lines;
}

TEST(PanelLineTest, ThirteenLinesThenBackToTheTop) {
  struct Case {
    int previous, minY, next;
  };
  // The first line lies 13 below minY and the lines are 8 apart, so with minY 50 the thirteenth is
  // at 63 + 12 * 8 = 159 and the next goes back to 63. A previous position above the first line,
  // such as 0 or -4, also gives the first line.
  const Case cases[] = {
      {0, 50, 63}, {63, 50, 71}, {151, 50, 159}, {159, 50, 63}, {-4, 50, 63}, {0, 0, 13}, {109, 0, 13},
  };
  for (const Case& c : cases) EXPECT_EQ(zorbles::NextPanelLineY(c.previous, c.minY), c.next) << c.previous;
}

class PanelsTest : public testing_support::GameTest {
 protected:
  // Starts over with this script and an empty trace.
  void Restart(const std::string& script) {
    Start(script);
    // The trace is emptied after Start, so the lines compared later come from the panel alone.
    trace_.str("");
  }
};

TEST_F(PanelsTest, APanelOfFourteenLinesOverwritesItsFirstLine) {
  zorbles::PrintPanelLine("title", 30, zorbles::kPanelRestart);
  // PrintLine takes no position: it goes on below the line printed last, so the calls depend on
  // the title having been printed first.
  for (int i = 2; i <= 14; ++i) zorbles::PrintLine("line " + std::to_string(i));
  const std::vector<std::string> lines = TextLines(trace());
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "0 7 7 15 \"title\"");
  EXPECT_EQ(lines[1], "0 8 5 15 \"line 2\"");
  EXPECT_EQ(lines[12], "0 19 5 15 \"line 13\"");
  EXPECT_EQ(lines[13], "0 7 5 15 \"line 14\"");
}

TEST_F(PanelsTest, InstructionsOfEachTest) {
  EXPECT_EQ(zorbles::InstructionLines(1, 100),
            (std::vector<std::string>{"A series of colored shapes", "will flood the screen.", " ",
                                      "Point and click red pixels", "to score points!"}));
  // The second argument is worked into the text of test 6, here as the starting score of 50.
  EXPECT_EQ(zorbles::InstructionLines(6, 50)[3], "Your score is 50 minus the");
  EXPECT_EQ(zorbles::InstructionLines(3, 100)[1], "ship using the mouse.  You");
  // Test numbers run from 1 to 6; the numbers just outside give an empty list instead of an error.
  EXPECT_TRUE(zorbles::InstructionLines(0, 100).empty());
  EXPECT_TRUE(zorbles::InstructionLines(7, 100).empty());
  // Title, blank, the lines, blank and the closing line fit the 13 lines of a panel.
  for (int test = 1; test <= 6; ++test) EXPECT_LE(zorbles::InstructionLines(test, 100).size() + 4, 13u) << test;
}

TEST_F(PanelsTest, InstructionsWaitForTwoClicksAfterTheirLines) {
  Start("at 1 click 100 100\nat 3 click 100 100\nat 5 click 100 100\n");
  G().currentTest = 2;
  zorbles::ShowInstructions();
  const std::vector<std::string> lines = TextLines(trace());
  // Test 2 has four lines of its own; the title, two blanks and the closing line make eight, in
  // rows 7 to 14.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines.front(), "0 7 7 15 \"Space Zorble Skill Test 2\"");
  EXPECT_EQ(lines[5], "0 12 5 15 \"pixels!\"");
  EXPECT_EQ(lines.back(), "0 14 5 15 \"Click mouse to start!\"");
  EXPECT_EQ(G().topBarActive, G().TRUE);
  // The click at 1 s came before the closing lines; the next two start the run.
  EXPECT_NEAR(kit::SecondsSinceMidnight() - 12 * 3600, 5.0, 0.2);
}

TEST_F(PanelsTest, IntroductionNamesThePassMarkAndChoosesTestOne) {
  struct Case {
    std::int16_t graduateScore;
    const char* line;
  };
  // The singular is used for exactly 1; a mark of 0 takes the plural again.
  for (const Case& c : {Case{50, "50 points to graduate"}, Case{1, "1 point to graduate"}, Case{0, "0 points to graduate"}}) {
    Restart("at 3 key a\nat 4 key a\n");
    // Set after Restart, so that starting over cannot undo it.
    G().graduateScore = c.graduateScore;
    zorbles::ShowSeriesPanel();
    const std::vector<std::string> lines = TextLines(trace());
    // Thirteen lines fill the panel exactly, from row 7 to row 19. One more would overwrite the
    // first.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "0 7 5 15 \"You must pass a series of\"");
    EXPECT_EQ(lines[8], "0 15 5 15 \"" + std::string(c.line) + "\"");
    EXPECT_EQ(lines[12], "0 19 5 15 \"each test!\"");
    // Nothing in this test sets currentTest, so the 1 is the panel's doing.
    EXPECT_EQ(G().currentTest, 1);
  }
}

TEST_F(PanelsTest, SameOrNextOnlyOnceTheBestReachesThePassMark) {
  struct Case {
    std::int16_t test, best;
    const char* script;
    std::int16_t after;
    const char* soFar;
  };
  // The cases leave graduateScore as Start gives it. A best of 49 shows no panel and 50 does, so
  // reaching the mark is enough. The two mouse cases differ in x alone: 60 picks Same Test on the
  // left, 200 picks Next Test on the right.
  const Case cases[] = {
      {1, 49, "", 1, nullptr},                                      // below the mark: no panel, same test
      {1, 50, "at 3 move 60 90\nat 3 press left\n", 1, "so far is 50 pts"},  // Same Test
      {1, 51, "at 3 move 200 90\nat 3 press left\n", 2, "so far is 51 pts"},  // Next Test
      {6, 50, "at 3 key n\n", 1, "so far is 50 pts"},               // after test 6 comes test 1
      {4, 50, "", 5, "so far is 50 pts"},                           // no answer in 600 s: next
  };
  for (const Case& c : cases) {
    Restart(c.script);
    G().currentTest = c.test;
    // Best scores are indexed by the test number itself, so test 6 uses element 6.
    G().bestScores[c.test] = c.best;
    zorbles::ShowSeriesPanel();
    EXPECT_EQ(G().currentTest, c.after) << c.best;
    const std::vector<std::string> lines = TextLines(trace());
    // A null text marks the case where no panel may appear, so there are no lines to compare
    // further.
    if (c.soFar == nullptr) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "0 7 5 15 \"Your best #" + std::to_string(c.test) + " score\"");
    EXPECT_EQ(lines[1], "0 8 5 15 \"" + std::string(c.soFar) + "\"");
    EXPECT_EQ(lines[4], "0 11 5 15 \"Same Test     Next Test\"");
    // The choice needs the mouse cursor, which must be hidden again once the panel is done, also
    // when nobody answered.
    EXPECT_EQ(G().cursorShown, G().FALSE);
  }
  Restart("at 3 key y\n");
  G().currentTest = 2;
  G().bestScores[2] = 1;
  // With the mark lowered to 1, a best of 1 is enough to bring up the panel, which makes the
  // singular "pt" reachable.
  G().graduateScore = 1;
  zorbles::ShowSeriesPanel();
  EXPECT_NE(trace().find("\"so far is 1 pt\""), std::string::npos);
}

TEST_F(PanelsTest, RunSecondsCountTheMidnightWrap) {
  EXPECT_EQ(zorbles::RunSeconds(100, 142), 42);
  // 20 - 86390 is negative, so a day of 86400 s is added: 10 s before midnight and 20 s after make
  // 30.
  EXPECT_EQ(zorbles::RunSeconds(86390, 20), 30);
  EXPECT_EQ(zorbles::RunSeconds(100, 100.4f), 0);
  EXPECT_EQ(zorbles::RunSeconds(100, 101.5f), 2);  // a half rounds to even
}

TEST_F(PanelsTest, CombinedScoreIsTheSumOfTheLatestScores) {
  G().testScores = {0, 10, 5};
  // The new score replaces the 10, and the sum is built afresh in element 0: 3 + 5 = 8, not 18.
  G().testScores[1] = 3;
  zorbles::CombineScores();
  EXPECT_EQ(G().testScores[0], 8);
}

TEST_F(PanelsTest, SummaryOfARun) {
  // The summary ends with the high score steps, which write their file in the current folder.
  const testing_support::ScratchFolder folder("summary");
  struct Case {
    float seconds;
    const char* took;
  };
  for (const Case& c : {Case{42, "Test took 42 secs"}, Case{1, "Test took 1 sec"}, Case{0, "Test took 0 secs"}}) {
    Restart("at 4 click 100 100\nat 5 click 100 100\nat 6 click 100 100\n");
    G().runCount = 3;
    G().currentTest = 2;
    // The scores of tests 1 to 3 add up to 61, the qualifying score expected below. The 17 of test
    // 2 stays under its best of 23, so that best must not change.
    G().testScores = {0, 21, 17, 23};
    G().bestScores[2] = 23;
    G().runStartTime = 500;
    G().runEndTime = 500 + c.seconds;
    zorbles::ShowRunSummary();
    const std::vector<std::string> expected = {
        "0 7 5 15 \"Session Test 3 Over\"",
        "0 8 5 15 \"" + std::string(c.took) + "\"",
        "0 9 5 15 \" \"",
        "0 10 5 15 \"Skill Test # 2\"",
        "0 11 5 15 \"Your Score: 17\"",
        "0 12 5 15 \" \"",
        "0 13 5 15 \"Your #2 High Score is 23\"",
        "0 14 5 15 \" \"",
        "0 15 5 15 \"Your Combined Space Zorble\"",
        "0 16 5 15 \"Qualifying Score is 61\"",
        "0 17 5 15 \" \"",
        "0 18 5 15 \"Click to Update Space Log\"",
    };
    const std::vector<std::string> lines = TextLines(trace());
    // More than twelve lines are required because the high score table follows the summary in the
    // same trace.
    ASSERT_GT(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 12), expected);
    EXPECT_EQ(lines[12], "0 0 14 13 \"High Scores\"") << "then the table";
    EXPECT_NE(trace().find("music \"MBMNT255L64o2cc#deff#gg#abo3cdefga\""), std::string::npos);
    EXPECT_EQ(G().topBarActive, G().FALSE);
  }
  // This run scores 30 against a best of 23. The best must be raised before its line is printed,
  // or the panel would still show 23.
  Restart("at 4 click 100 100\nat 5 click 100 100\nat 6 click 100 100\n");
  G().currentTest = 2;
  G().testScores[2] = 30;
  G().bestScores[2] = 23;
  zorbles::ShowRunSummary();
  EXPECT_EQ(G().bestScores[2], 30);
  EXPECT_NE(trace().find("\"Your #2 High Score is 30\""), std::string::npos);
}

}  // namespace
