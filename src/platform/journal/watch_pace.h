#pragma once
// The pace of a journal watched in a window: which moment of the journal's clock is due at which
// moment of the wall clock, at the chosen speed, held while paused. Both clocks in microseconds.
#include <cstdint>
#include <optional>

namespace kit::journal {

// Speeds a watcher steps through with + and -; 1 is the speed the session was played at.
inline constexpr double kWatchSpeeds[] = {0.25, 0.5, 1, 2, 4, 8, 16, 32, 64};

class WatchPace {
 public:
  WatchPace(std::int64_t journalNow, std::int64_t wallNow, double speed = 1);

  // When the journal's `journal` is due on the wall clock; none while paused.
  std::optional<std::int64_t> WallFor(std::int64_t journal) const;
  // The journal's moment due at `wall`, where a listener on the journal's clock stands; held
  // while paused.
  std::int64_t JournalAt(std::int64_t wall) const;

  // Each change keeps the journal's moment that is due now where it is.
  void TogglePause(std::int64_t journalNow, std::int64_t wallNow);
  void Faster(std::int64_t journalNow, std::int64_t wallNow) { Step(1, journalNow, wallNow); }
  void Slower(std::int64_t journalNow, std::int64_t wallNow) { Step(-1, journalNow, wallNow); }

  double speed() const { return kWatchSpeeds[level_]; }
  bool paused() const { return paused_; }
  // The speaker plays only at the recorded speed and while running.
  bool Audible() const { return !paused_ && speed() == 1; }

 private:
  void Step(int by, std::int64_t journalNow, std::int64_t wallNow);
  void Anchor(std::int64_t journalNow, std::int64_t wallNow);

  std::int64_t journal_ = 0, wall_ = 0;  // a moment of each clock that go together
  int level_ = 2;
  bool paused_ = false;
};

// The nearest speed of the steps to a chosen one.
int NearestWatchLevel(double speed);

}  // namespace kit::journal
