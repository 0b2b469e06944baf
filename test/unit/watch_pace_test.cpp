// The pace of a watched journal on made-up clocks: the journal's moments fall due on the wall
// clock at the chosen speed, a pause holds them, and no change of pace jumps the journal.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "platform/journal/watch_pace.h"

namespace {

using kit::journal::WatchPace;

constexpr std::int64_t kJournalStart = 5'000'000;  // a journal's clock does not start at 0
constexpr std::int64_t kWallStart = 100;

TEST(WatchPaceTest, JournalFallsDueAtTheChosenSpeed) {
  const struct {
    double speed;
    std::int64_t journalAfter, wallAfter;
  } cases[] = {{1, 1'000'000, 1'000'000}, {4, 1'000'000, 250'000}, {64, 6'400'000, 100'000}, {0.25, 1000, 4000}};
  for (const auto& c : cases) {
    const WatchPace pace(kJournalStart, kWallStart, c.speed);
    EXPECT_EQ(pace.WallFor(kJournalStart), kWallStart) << c.speed;
    EXPECT_EQ(pace.WallFor(kJournalStart + c.journalAfter), kWallStart + c.wallAfter) << c.speed;
    // A listener on the journal's clock hears, at that wall moment, the moment that is due.
    EXPECT_EQ(pace.JournalAt(kWallStart + c.wallAfter), kJournalStart + c.journalAfter) << c.speed;
  }
}

TEST(WatchPaceTest, SpeedsOffTheStepsTakeTheNearest) {
  EXPECT_EQ(WatchPace(0, 0, 3).speed(), 4);  // nearer by ratio than 2
  EXPECT_EQ(WatchPace(0, 0, 5).speed(), 4);
  EXPECT_EQ(WatchPace(0, 0, 1000).speed(), 64);
  EXPECT_EQ(WatchPace(0, 0, 0.01).speed(), 0.25);
}

TEST(WatchPaceTest, PauseHoldsTheJournalAndGoesOnWhereItStopped) {
  WatchPace pace(kJournalStart, kWallStart);
  pace.TogglePause(kJournalStart + 2000, kWallStart + 2000);
  EXPECT_TRUE(pace.paused());
  EXPECT_FALSE(pace.WallFor(kJournalStart + 2001));
  EXPECT_FALSE(pace.Audible());
  EXPECT_EQ(pace.JournalAt(kWallStart + 30'000'000), kJournalStart + 2000) << "held while paused";
  // A minute later the journal goes on from its moment, not a minute ahead.
  pace.TogglePause(kJournalStart + 2000, kWallStart + 60'000'000);
  EXPECT_EQ(pace.WallFor(kJournalStart + 3000), kWallStart + 60'001'000);
  EXPECT_TRUE(pace.Audible());
}

TEST(WatchPaceTest, ChangingSpeedKeepsTheMomentDueNow) {
  WatchPace pace(kJournalStart, kWallStart);
  pace.Faster(kJournalStart + 1000, kWallStart + 1000);
  EXPECT_EQ(pace.speed(), 2);
  EXPECT_FALSE(pace.Audible());
  EXPECT_EQ(pace.WallFor(kJournalStart + 1000), kWallStart + 1000);
  EXPECT_EQ(pace.WallFor(kJournalStart + 3000), kWallStart + 2000);
  pace.Slower(kJournalStart + 3000, kWallStart + 2000);
  pace.Slower(kJournalStart + 3000, kWallStart + 2000);
  EXPECT_EQ(pace.speed(), 0.5);
  EXPECT_EQ(pace.WallFor(kJournalStart + 4000), kWallStart + 4000);
}

// A slow machine that fell behind is not hurried afterwards: the next change starts from now.
TEST(WatchPaceTest, FallingBehindIsNotMadeUpAfterAChange) {
  WatchPace pace(kJournalStart, kWallStart);
  pace.TogglePause(kJournalStart + 1000, kWallStart + 900'000);
  pace.TogglePause(kJournalStart + 1000, kWallStart + 900'000);
  EXPECT_EQ(pace.WallFor(kJournalStart + 2000), kWallStart + 901'000);
}

TEST(WatchPaceTest, SpeedStopsAtBothEndsOfTheSteps) {
  WatchPace pace(0, 0);
  for (std::size_t i = 0; i < std::size(kit::journal::kWatchSpeeds) + 2; ++i) pace.Faster(0, 0);
  EXPECT_EQ(pace.speed(), 64);
  for (std::size_t i = 0; i < std::size(kit::journal::kWatchSpeeds) + 2; ++i) pace.Slower(0, 0);
  EXPECT_EQ(pace.speed(), 0.25);
  EXPECT_EQ(pace.WallFor(1000), 4000);
}

}  // namespace
