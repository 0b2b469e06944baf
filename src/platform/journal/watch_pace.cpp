/*
 * Ties the two clocks together by a straight line through one pair of moments, journal_ and wall_,
 * with the speed as its slope. WallFor and JournalAt read that line in opposite directions, and a
 * pause or speed change moves the pair to the present first, so the new slope does not reach back
 * over time already played.
 */
#include "platform/journal/watch_pace.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kit::journal {

// Compares ratios, not differences: 3 goes to 4 (a factor of 1.33), not to 2 (1.5). A tie keeps
// the slower step.
int NearestWatchLevel(double speed) {
  int best = 0;
  for (int i = 0; i < static_cast<int>(std::size(kWatchSpeeds)); ++i)
    if (std::abs(std::log2(kWatchSpeeds[i] / speed)) < std::abs(std::log2(kWatchSpeeds[best] / speed))) best = i;
  return best;
}

WatchPace::WatchPace(std::int64_t journalNow, std::int64_t wallNow, double speed)
    : journal_(journalNow), wall_(wallNow), level_(NearestWatchLevel(speed)) {}

std::optional<std::int64_t> WatchPace::WallFor(std::int64_t journal) const {
  if (paused_) return std::nullopt;
  // At speed 2, a moment 1,000,000 µs past the anchor is due 500,000 µs of wall time later.
  return wall_ + static_cast<std::int64_t>(std::llround(static_cast<double>(journal - journal_) / speed()));
}

std::int64_t WatchPace::JournalAt(std::int64_t wall) const {
  if (paused_) return journal_;
  return journal_ + static_cast<std::int64_t>(std::llround(static_cast<double>(wall - wall_) * speed()));
}

// A journal behind the wall (a slow machine) is not hurried afterwards: the pace starts from now.
void WatchPace::Anchor(std::int64_t journalNow, std::int64_t wallNow) {
  journal_ = journalNow;
  wall_ = wallNow;
}

void WatchPace::TogglePause(std::int64_t journalNow, std::int64_t wallNow) {
  paused_ = !paused_;
  Anchor(journalNow, wallNow);
}

void WatchPace::Step(int by, std::int64_t journalNow, std::int64_t wallNow) {
  level_ = std::clamp(level_ + by, 0, static_cast<int>(std::size(kWatchSpeeds)) - 1);
  Anchor(journalNow, wallNow);
}

}  // namespace kit::journal
