// Screen writes and polls cost platform time as on the era's machine; nothing else does. A long
// run of polls with nothing drawn is a wait, which naps.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/kit/clock.h"
#include "platform/kit/era_speed.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/kit.h"
#include "platform/kit/platform.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameTest;

std::int64_t Now() { return kit::Platform::Get().NowMicros(); }

class EraSpeedTest : public GameTest {};

TEST_F(EraSpeedTest, AWholePageReachingTheScreenTakesSixteenMilliseconds) {
  const std::int64_t before = Now();
  for (int i = 0; i < 10; ++i) kit::CopyPage(1, 0);
  const std::int64_t spent = Now() - before;
  const std::int64_t expected = 10 * (kit::kScreenCallNanos + kit::kPageBytes * kit::kScreenByteNanos) / 1000;
  EXPECT_GE(spent, expected);
  EXPECT_LT(spent, expected + 2000);
}

TEST_F(EraSpeedTest, WritesOffTheScreenCostNothing) {
  const std::int64_t before = Now();
  for (int i = 0; i < 100; ++i) {
    kit::CopyPage(1, 2);
    kit::SetActivePage(2);
    kit::FillRect(0, 319, 0, 199);
    kit::MoveTo(100, 100);
    kit::DrawCircle(50);
  }
  EXPECT_LT(Now() - before, 1000) << "only the pumps' own virtual time";
}

TEST_F(EraSpeedTest, SmallDrawingsOnTheScreenEachCostOneCall) {
  const std::int64_t before = Now();
  kit::SetActivePage(0);
  for (int i = 0; i < 1000; ++i) {
    kit::MoveTo(100, 100);
    kit::DrawCircle(3);
  }
  const std::int64_t spent = Now() - before;
  EXPECT_GE(spent, 1000 * kit::kScreenCallNanos / 1000 - 1000);
  EXPECT_LT(spent, 1000 * kit::kScreenCallNanos / 1000 + 2000);
}

TEST_F(EraSpeedTest, ALoopPacedByTheClockKeepsItsPace) {
  // Eighteen page copies a second fit in the ticks they wait for: the loop still takes its 36 ticks.
  const std::int64_t before = Now();
  std::int32_t tick = kit::ClockTicks();
  for (int frame = 0; frame < 36; ++frame) {
    kit::CopyPage(1, 0);
    while (kit::ClockTicks() == tick) {
    }
    tick = kit::ClockTicks();
  }
  const double ticks = static_cast<double>(Now() - before) / 1e6 * kit::kTicksPerSecond;
  EXPECT_NEAR(ticks, 36, 1.01);
}

TEST_F(EraSpeedTest, EmptyTurnsOfAFreeRunningLoopCostAPollEach) {
  // A frame draws one small ring, then looks at the keys of its empty slots, as test 4's
  // demonstration does between pods.
  struct Case {
    int emptyPolls;
  };
  for (const Case c : {Case{1}, Case{10}, Case{40}}) {
    const std::int64_t before = Now();
    kit::SetActivePage(0);
    for (int frame = 0; frame < 100; ++frame) {
      kit::MoveTo(100, 100);
      kit::DrawCircle(2);
      for (int i = 0; i < c.emptyPolls; ++i) kit::InKey();
    }
    const std::int64_t expected = 100 * (kit::kScreenCallNanos + c.emptyPolls * kit::kPollNanos) / 1000;
    EXPECT_GE(Now() - before, expected - 1000) << c.emptyPolls << " empty polls a frame";
    EXPECT_LT(Now() - before, expected + 3000) << c.emptyPolls << " empty polls a frame";
  }
}

TEST_F(EraSpeedTest, AWaitWithNothingDrawnNapsAfterItsFirstMilliseconds) {
  for (const double seconds : {0.2, 2.0}) {
    const std::int64_t before = Now();
    int polls = 0;
    while (Now() - before < static_cast<std::int64_t>(seconds * 1e6)) {
      kit::InKey();
      ++polls;
    }
    // The first few milliseconds at the cost of a poll, then one poll a nap of a millisecond.
    EXPECT_LT(polls, static_cast<int>(seconds * 1000) + 200) << seconds << " s";
    EXPECT_GT(polls, static_cast<int>(seconds * 1000) / 2) << seconds << " s";
  }
}

}  // namespace
