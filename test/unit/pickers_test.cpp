/*
 * Puts the yes/no question, the quit box, the wait and the small range helpers through scripted
 * input on a virtual host. A test first calls Start, which attaches the script and resets the
 * shared game state, the video mode and the pages, and then calls the picker. Results are judged
 * by the returned answer, the host clock, the text trace or the page contents. In the answers, -1
 * is yes, 0 is no and 1234 is undecided.
 */
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "common/input.h"
#include "common/pickers.h"
#include "platform/kit/clock.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"
#include "support/virtual_host.h"

namespace {

using zorbles::G;

class PickersTest : public testing_support::VirtualHostTest {
 protected:
  // The two G() values are set after the reset, since assigning a new GameState would overwrite
  // them. A failed ASSERT leaves only this helper, and the test that called it goes on.
  void Start(const std::string& script) {
    AttachScript(script);
    G() = zorbles::GameState{};
    G().TRUE = -1;
    G().UNDECIDED = 1234;
    ASSERT_EQ(kit::SetVideoMode(19), 19);
    for (int p = 1; p <= 5; ++p) ASSERT_EQ(kit::AllocVirtualPage(p), 0);
  }
  // The rectangles are given as left, right, top, bottom. They meet without a gap: x 200 is the
  // last column of yes and x 201 the first of no, both over y 80 to 120.
  float Ask(double seconds = 10) {
    float answer = 0;
    zorbles::AskYesNo(seconds, {140, 200, 80, 120}, {201, 250, 80, 120}, answer);
    return answer;
  }
};

struct Hold {
  int x;
  float answer;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter instead of
// its raw bytes.
void PrintTo(const Hold& h, std::ostream* out) { *out << "held at x " << h.x; }

class PickerEdgeTest : public PickersTest, public ::testing::WithParamInterface<Hold> {};

TEST_P(PickerEdgeTest, AHeldButtonAnswersByWhereThePointerIs) {
  // The move comes before the press of the same moment, so the button goes down at the new place.
  // At y 100 the pointer is inside both height ranges, so x alone decides.
  Start("at 0.5 move " + std::to_string(GetParam().x) + " 100\nat 0.5 press left\n");
  EXPECT_EQ(Ask(2), GetParam().answer) << GetParam().x;
}

// Both ends of each choice belong to it, while 139 and 251, one pixel outside, leave the question
// undecided until the time runs out.
INSTANTIATE_TEST_SUITE_P(Edges, PickerEdgeTest,
                         ::testing::Values(Hold{140, -1}, Hold{200, -1}, Hold{201, 0}, Hold{250, 0},
                                           Hold{139, 1234}, Hold{90, 1234}, Hold{251, 1234}));

TEST_F(PickersTest, KeysAnswerAndEnterPicksWhatIsUnderThePointer) {
  Start("at 0.2 key y\n");
  EXPECT_EQ(Ask(), -1);
  Start("at 0.2 key N\n");
  EXPECT_EQ(Ask(), 0);
  Start("at 0.1 move 220 90\nat 0.2 key Enter\n");
  EXPECT_EQ(Ask(), 0);
}

TEST_F(PickersTest, AClickReleasedWithinOnePollStillAnswers) {
  Start("");
  // As a synthetic click arrives: press and release before the program looks.
  kit::Platform::Get().OnMouseMove(220, 100);
  kit::Platform::Get().OnMouseButton(0, true);
  kit::Platform::Get().OnMouseButton(0, false);
  // The button is up again before Ask starts, so the answer has to come from the remembered press;
  // x 220 lies in the no box.
  EXPECT_EQ(Ask(2), 0);
}

TEST_F(PickersTest, AButtonHeldOutsideBothChoicesCancelsTheKeyOfThatTurn) {
  // The button is down from 0 to 0.5 at a place outside both boxes, so the y at 0.2 falls within
  // the hold and is dropped. Nothing follows the release, and the one second runs out.
  Start("at 0 move 10 10\nat 0 press left\nat 0.2 key y\nat 0.5 release left\n");
  EXPECT_EQ(Ask(1), 1234);
}

TEST_F(PickersTest, KeysTypedBeforeTheQuestionAreThrownAway) {
  Start("at 0 key y\n");
  kit::GetVideoMode();  // the key arrives
  // A y still waiting would have answered -1.
  EXPECT_EQ(Ask(1), 1234);
}

TEST_F(PickersTest, AskQuitLeavesPageZeroAsItFoundIt) {
  Start("at 1 key n\n");
  kit::SetColor(3);
  kit::FillRect(0, 319, 0, 199);
  // This copies the page itself, not the pointer, so the later comparison sees any pixel the box
  // leaves behind.
  const kit::Page before = *kit::Kit().pages[0];
  EXPECT_EQ(zorbles::AskQuit(), 0);
  EXPECT_EQ(*kit::Kit().pages[0], before);
  EXPECT_EQ(G().cursorShown, -1);
  EXPECT_NE(trace().find("\"Quit?   YES     NO\""), std::string::npos);
}

TEST_F(PickersTest, AskQuitOverDrawingOnAnotherPageShowsOnScreenAndLeavesEveryPage) {
  Start("at 1 key n\n");
  // Page 2 gets its own colour, and the active page, drawing colour and text cell get distinct
  // values, so that anything AskQuit fails to put back shows up below.
  kit::Kit().pages[2]->fill(4);
  const kit::Page work = *kit::Kit().pages[2];
  kit::SetActivePage(2);
  kit::SetColor(9);
  kit::SetTextCell(5, 6);
  EXPECT_EQ(zorbles::AskQuit(), 0);
  EXPECT_NE(trace().find(" text 0 12 12 "), std::string::npos) << "the box is drawn on the screen";
  EXPECT_EQ(*kit::Kit().pages[2], work);
  const kit::DrawingState after = kit::GetDrawingState();
  EXPECT_EQ(after.activePage, 2);
  EXPECT_EQ(after.colour, 9);
  EXPECT_EQ(after.textRow, 5);
  EXPECT_EQ(after.textColumn, 6);
}

TEST_F(PickersTest, AskQuitIsUndecidedAfterAMinute) {
  Start("");
  EXPECT_EQ(zorbles::AskQuit(), 1234);
}

TEST_F(PickersTest, WaitClickOrKeyEndsOnAPressAKeyOrTheTime) {
  Start("at 3 click 10 10\nat 5 key a\n");
  // The three waits share one start time: the click ends the first at 3 s, the key ends the second
  // at 5 s, and the third, with no events left, runs its full 2 s to 7 s.
  const double start = kit::SecondsSinceMidnight();
  zorbles::WaitClickOrKey(60);
  EXPECT_NEAR(kit::SecondsSinceMidnight() - start, 3.0, 0.1);
  zorbles::WaitClickOrKey(60);
  EXPECT_NEAR(kit::SecondsSinceMidnight() - start, 5.0, 0.1);
  zorbles::WaitClickOrKey(2);
  EXPECT_NEAR(kit::SecondsSinceMidnight() - start, 7.0, 0.1);
  EXPECT_EQ(kit::InKey(), "");
}

TEST_F(PickersTest, WaitClickOrKeyEndsAtOnceAtMidnight) {
  kit::headless::HeadlessOptions options;
  // The clock starts at 86,399 s, one second before the day's 86,400 are full. The seconds since
  // midnight then drop back to 0, which has to end the 600 s wait.
  options.start = kit::CalendarStart{2026, 1, 1, 86'399'000'000};
  Attach(std::move(options));
  // Measured in NowMicros because a difference of seconds since midnight would turn negative
  // across midnight.
  const std::int64_t before = kit::Platform::Get().NowMicros();
  zorbles::WaitClickOrKey(600);
  EXPECT_LT(kit::Platform::Get().NowMicros() - before, 2'000'000);
}

TEST_F(PickersTest, PressesMadeBeforeTheWaitDoNotEndIt) {
  Start("at 0 click 5 5\nat 4 key x\n");
  kit::WaitTicks(5);  // the click is in the driver's counters before the wait starts
  const double start = kit::SecondsSinceMidnight();
  zorbles::WaitClickOrKey(60);
  // Only the key at 4 s may end the wait; the bound of 3 leaves room for the ticks spent before
  // start was taken.
  EXPECT_GT(kit::SecondsSinceMidnight() - start, 3.0);
}

TEST_F(PickersTest, ClampAndRangeTestsIncludeTheirBounds) {
  Start("");
  std::int16_t v = -5;
  zorbles::ClampValue(v, 16, 32767);
  EXPECT_EQ(v, 16);
  v = 5;
  // With the bounds reversed the upper one wins: 5 is raised to 10 and then lowered to 3.
  zorbles::ClampValue(v, 10, 3);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(zorbles::InRange(3, 3, 4), -1);
  EXPECT_EQ(zorbles::InRange(5, 3, 4), 0);
  // The arguments are x, y, then left, right, top, bottom. The point 0,38 is a corner and counts
  // as inside; 39 is one past the right edge.
  EXPECT_EQ(zorbles::PointInRect(0, 38, 0, 38, 1, 38), -1);
  EXPECT_EQ(zorbles::PointInRect(39, 1, 0, 38, 1, 21), 0);
}

TEST_F(PickersTest, MouseReadoutShowsFixedWidthFields) {
  Start("");
  G().playArea = {31, 275, 50, 172};
  zorbles::ShowMouseReadout(5, 199, 1, 112);
  EXPECT_NE(trace().find("\"005,199/0112\""), std::string::npos) << trace();
  EXPECT_EQ(kit::ReadPixel(31, 183), 15);
}

}  // namespace
