// Screen writes cost platform time as on the era's display card; nothing else does.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/kit/clock.h"
#include "platform/kit/era_speed.h"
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

}  // namespace
