/*
 * Checks the parser that turns a headless script into timed events. Accepted scripts are compared
 * event by event through their index, so the tests depend on the sorted order and on how many
 * events each action expands to. Refused scripts are checked by the line number and a part of the
 * message in the thrown ScriptError.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/script.h"

namespace {

using kit::headless::ParseScript;
using kit::headless::ScriptError;
using kit::headless::ScriptEvent;
using Kind = ScriptEvent::Kind;

// Wraps the text in a stream for ParseScript; a ScriptError passes through to the caller.
std::vector<ScriptEvent> Parse(const std::string& text) {
  std::istringstream in(text);
  return ParseScript(in);
}

TEST(ScriptTest, ParsesEveryActionInTimeOrder) {
  const auto events = Parse(
      "# a comment\n"
      "at 2 key F10\n"
      "at 1.5 click 10 20   # press and release\n"
      "\n"
      "at 0 type ab#\n"
      "at 3 key #\n"
      "at 4 snap out.png\n"
      "at 5 press right\n"
      "at 6 release right\n"
      "at 7 quit\n"
      "at 8 snap-pointer seen.png\n");
  // Three characters typed, three events for the click (move, press, release) and one for each of
  // the other seven actions make 13.
  ASSERT_EQ(events.size(), 13u);
  EXPECT_EQ(events[0].kind, Kind::kKey);
  EXPECT_EQ(events[0].character, 'a');
  // A # inside the text to type, or as the key itself, is a character; at the start of a line or
  // after the arguments it opens a comment.
  EXPECT_EQ(events[2].character, '#');
  EXPECT_EQ(events[3].kind, Kind::kMove);
  EXPECT_EQ(events[3].atMicros, 1'500'000);
  EXPECT_EQ(events[3].x, 10);
  EXPECT_EQ(events[4].kind, Kind::kPress);
  EXPECT_EQ(events[5].kind, Kind::kRelease);
  // The release comes strictly later than the press, although one script line gives both.
  EXPECT_GT(events[5].atMicros, events[4].atMicros);
  // F1 has scan code 59, so F10 has 59 + 9 = 68.
  EXPECT_EQ(events[6].scan, 68);
  EXPECT_EQ(events[7].character, '#');
  EXPECT_EQ(events[8].file, "out.png");
  EXPECT_FALSE(events[8].withPointer);
  EXPECT_EQ(events[9].button, 1);
  EXPECT_EQ(events[11].kind, Kind::kQuit);
  EXPECT_EQ(events[12].kind, Kind::kSnap);
  EXPECT_EQ(events[12].file, "seen.png");
  EXPECT_TRUE(events[12].withPointer);
}

TEST(ScriptTest, NamedKeysGiveTheirCodes) {
  const auto events = Parse("at 0 key Esc\nat 0 key Enter\nat 0 key Space\nat 0 key Backspace\nat 0 key Up\n"
                            "at 0 key Left\nat 0 key Right\nat 0 key Down\nat 0 key F1\n");
  // Each pair is a character and a scan code. All the script lines share time 0, so matching by
  // index also needs equal times to keep the script's order.
  const int expected[][2] = {{27, 1}, {13, 28}, {32, 57}, {8, 14}, {0, 72}, {0, 75}, {0, 77}, {0, 80}, {0, 59}};
  ASSERT_EQ(events.size(), 9u);
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].character, expected[i][0]) << i;
    // Keys without a character are told apart by the scan code alone.
    if (events[i].character == 0) {
      EXPECT_EQ(events[i].scan, expected[i][1]) << i;
    }
  }
}

struct BadLine {
  const char* text;
  int line;
  const char* says;  // part of the message
};

// GoogleTest calls this to show the parameter; newlines are written as \n to keep it on one line.
void PrintTo(const BadLine& b, std::ostream* out) {
  for (const char* c = b.text; *c != '\0'; ++c) *out << (*c == '\n' ? std::string("\\n") : std::string(1, *c));
}

class BadScriptTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScriptTest, NamesTheLineAndWhatWasWrong) {
  try {
    Parse(GetParam().text);
    // FAIL returns from the test, so a script that is accepted by mistake ends here.
    FAIL() << "accepted: " << GetParam().text;
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.line, GetParam().line) << GetParam().text;
    EXPECT_NE(error.message.find(GetParam().says), std::string::npos) << GetParam().text << ": " << error.message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptTest,
    ::testing::Values(
        BadLine{"move 1 2\n", 1, "not 'move'"}, BadLine{"at x move 1 2\n", 1, "not 'x'"},
        BadLine{"at -1 quit\n", 1, "not '-1'"}, BadLine{"at 1x quit\n", 1, "not '1x'"},
        BadLine{"at 1 jump\n", 1, "unknown action 'jump'"},
        BadLine{"at 1 move 320 0\n", 1, "x must be a whole number 0..319, not '320'"},
        BadLine{"at 1 move 1.5 2\n", 1, "x must be a whole number 0..319, not '1.5'"},
        BadLine{"at 1 move 1 2.5\n", 1, "y must be a whole number 0..199, not '2.5'"},
        BadLine{"at 1 move 1 0x10\n", 1, "not '0x10'"}, BadLine{"at 1 move 5\n", 1, "expected y"},
        BadLine{"at 1 click 0 200\n", 1, "not '200'"}, BadLine{"\nat 1 key Foo\n", 2, "unknown key 'Foo'"},
        BadLine{"at 1 press middle\n", 1, "got 'middle'"}, BadLine{"at 1 quit now\n", 1, "unexpected 'now'"},
        BadLine{"at 1 snap\n", 1, "expected a file name"},
        BadLine{"at 1 snap-pointer\n", 1, "expected a file name"}, BadLine{"at 1 type\n", 1, "expected text"},
        BadLine{"at 1 quit\nat nan quit\n", 2, "not 'nan'"}, BadLine{"at 1e300 quit\n", 1, "not '1e300'"},
        BadLine{"at 1\n", 1, "expected an action"}, BadLine{"at 1 key \x1b\n", 1, "unknown key '?'"},
        BadLine{"at 1 jump-and-jump-and-jump-and-jump-and-jump-and\n", 1,
                "'jump-and-jump-and-jump-and-jump-and-jump...'"}));

// Apart from its length of 5010 characters this is a valid type action, so only the limit can
// refuse it.
TEST(ScriptTest, AnOverlongLineIsRefusedAsSuch) {
  try {
    Parse("at 1 type " + std::string(5000, 'a') + "\n");
    FAIL() << "accepted";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.message, "a line longer than 4096 characters");
  }
}

}  // namespace
