/*
 * Feeds whole command lines to the parser and checks the three settings it leaves in the shared
 * game state. Each case gives a line and the graduate score, test and chances expected after it.
 */
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "game/command_line.h"

namespace {

struct Case {
  const char* line;
  int graduate, test, chances;
};

void PrintTo(const Case& c, std::ostream* out) { *out << '"' << c.line << '"'; }

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, AppliesTheSwitchesInRange) {
  const Case c = GetParam();
  // Starts from a test other than 0, so a line without a usable = switch must put it back to 0.
  zorbles::G().currentTest = 4;
  zorbles::ParseCommandLine(c.line);
  EXPECT_EQ(zorbles::G().graduateScore, c.graduate) << c.line;
  EXPECT_EQ(zorbles::G().currentTest, c.test) << c.line;
  EXPECT_EQ(zorbles::G().chancesPerTest, c.chances) << c.line;
}

// Fractions round, with 2.5 going to the even 2; a value out of range keeps the default, and the
// first of two = switches wins.
INSTANTIATE_TEST_SUITE_P(
    Switches, CommandLineTest,
    ::testing::Values(Case{"", 50, 0, 100}, Case{"   ", 50, 0, 100}, Case{"=3 *20", 20, 3, 100},
                      Case{"#0", 50, 0, 100}, Case{"=7", 50, 0, 100}, Case{"=6", 50, 6, 100},
                      Case{"*0", 0, 0, 100}, Case{"*100 #100", 100, 0, 100}, Case{"*101 #101", 50, 0, 100},
                      Case{"x#", 50, 0, 100}, Case{"#", 50, 0, 100}, Case{"#12abc", 50, 0, 12},
                      Case{"#2.6", 50, 0, 3}, Case{"=2.5", 50, 2, 100}, Case{"*x5", 0, 0, 100},
                      Case{"junk =2 more #7 *9", 9, 2, 7}, Case{"=1 =5", 50, 1, 100}, Case{"*-1", 50, 0, 100},
                      Case{"#0x10", 50, 0, 100}, Case{"#inf", 50, 0, 100}));

}  // namespace
