/*
 * Feeds mouse events and clock settings to the platform under a virtual host and checks what the
 * kit's calls report. Input goes in through Platform, and results come back through the kit
 * functions, some of which clear what they report, so the order of reads matters. Tests that need
 * another start time, page memory or mouse attach a new host first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/kit/clock.h"
#include "platform/kit/kit.h"
#include "platform/kit/platform.h"
#include "support/virtual_host.h"

namespace {

using kit::Platform;

class InputClockTest : public testing_support::VirtualHostTest {};

TEST_F(InputClockTest, PressCountersComeFromEventsAndResetWhenRead) {
  Platform& p = Platform::Get();
  p.OnMouseMove(10, 20);
  p.OnMouseButton(0, true);
  p.OnMouseButton(0, false);
  p.OnMouseMove(30, 40);
  p.OnMouseButton(0, true);
  p.OnMouseButton(0, false);
  p.OnMouseButton(1, true);
  int count = 0, x = 0, y = 0, buttons = 0;
  // Buttons count from 1 here but from 0 in the events. The position is that of the last press,
  // and reading clears both.
  kit::MouseButtonInfo(1, count, x, y);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  kit::MouseButtonInfo(1, count, x, y);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  kit::MouseState(x, y, buttons);
  // The sum is 1 for the left button and 2 for the right. The left one is already up, so the next
  // read gives 2.
  EXPECT_EQ(buttons, 3) << "a click released before any read shows as held to one read";
  kit::MouseState(x, y, buttons);
  EXPECT_EQ(buttons, 2);
  kit::MouseButtonInfo(2, count, x, y);
  EXPECT_EQ(count, 1);
}

TEST_F(InputClockTest, MouseCoordinatesStayOnTheScreen) {
  Platform::Get().OnMouseMove(-5, 999);
  int x = 0, y = 0, buttons = 0;
  kit::MouseState(x, y, buttons);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 199);
  kit::MouseMoveTo(400, -1);
  kit::MouseState(x, y, buttons);
  EXPECT_EQ(x, 319);
  EXPECT_EQ(y, 0);
}

TEST_F(InputClockTest, ClockHasTickResolutionAndWrapsAtMidnight) {
  kit::headless::HeadlessOptions options;
  options.start = kit::CalendarStart{2026, 12, 31, (23LL * 3600 + 59 * 60 + 59) * 1'000'000};
  Attach(std::move(options));
  EXPECT_EQ(kit::DateText(), "12-31-2026");
  EXPECT_EQ(kit::TimeText(), "23:59:59");
  const double before = kit::SecondsSinceMidnight();
  EXPECT_NEAR(before, 86399.0, 0.06);
  // One tick is about 0.055 seconds, and the time of day must be a whole number of them.
  const double tick = 65536.0 / 1193182.0;
  EXPECT_NEAR(before / tick, std::round(before / tick), 1e-6);
  kit::WaitTicks(37);  // a little more than two seconds
  EXPECT_LT(kit::SecondsSinceMidnight(), 2.0);
  EXPECT_EQ(kit::DateText(), "01-01-2027");
  EXPECT_EQ(kit::TimeText().substr(0, 6), "00:00:");
}

TEST_F(InputClockTest, StallOfSpeedUnitsLastsAboutOneTick) {
  // The measured speed is the number of units that fills one tick, so 100 stalls should take about
  // 100 ticks.
  const int speed = kit::MeasureSpeed();
  const std::int64_t before = Platform::Get().NowMicros();
  for (int i = 0; i < 100; ++i) kit::Stall(speed);
  const double ticks = static_cast<double>(Platform::Get().NowMicros() - before) / 1e6 * kit::kTicksPerSecond;
  EXPECT_NEAR(ticks, 100.0, 1.0);
}

TEST_F(InputClockTest, VersionAndPageMemory) {
  int major = 0, minor = 0;
  kit::KitVersion(major, minor);
  EXPECT_EQ(major, 2);
  EXPECT_EQ(minor, 10);
  kit::headless::HeadlessOptions options;
  options.pageMemory = 2;
  Attach(std::move(options));
  EXPECT_EQ(kit::MemoryAvailable(), 2 * 64016);
  EXPECT_EQ(kit::AllocVirtualPage(1), 0);
  EXPECT_EQ(kit::AllocVirtualPage(2), 0);
  // Two pages use up the memory, so the third answers 8. Numbers 0 and 64 answer 1 even now, as
  // the number is checked first.
  EXPECT_EQ(kit::AllocVirtualPage(3), 8);
  EXPECT_EQ(kit::AllocVirtualPage(0), 1);
  EXPECT_EQ(kit::AllocVirtualPage(64), 1);
  EXPECT_EQ(kit::MemoryAvailable(), 0);
  EXPECT_EQ(kit::FreeVirtualPage(2), 0);
  EXPECT_EQ(kit::AllocVirtualPage(3), 0);
}

TEST_F(InputClockTest, NoMouseDriverAnswersMinusOne) {
  kit::headless::HeadlessOptions options;
  options.mouseButtons = 0;
  Attach(std::move(options));
  EXPECT_EQ(kit::MouseInit(), -1);
}

}  // namespace
