#pragma once
// The computer player: it reads the screen the way a person does (the panel texts, the name
// board, the quit box) and plays each test with that test's strategy.
#include <cstdint>
#include <memory>

#include "autoplay/hand.h"
#include "autoplay/screen.h"
#include "autoplay/strategy.h"

namespace zorbles::autoplay {

struct PlayerOptions {
  int runs = 0;  // test runs to play before quitting at the next run's start; 0 for no end
};

class Player {
 public:
  explicit Player(PlayerOptions options) : options_(options) {}
  void Look(std::int64_t nowMicros, const Screen& screen, Hand& hand);

 private:
  bool ReadPanel(std::int64_t nowMicros, const Screen& screen, Hand& hand);
  void ClickToGoOn(std::int64_t nowMicros, Hand& hand);

  PlayerOptions options_;
  int test_ = 0;            // from the title of the instructions
  bool starting_ = false;   // the instructions ask for the start click
  bool summarised_ = false; // this run's summary was taken
  int runsPlayed_ = 0;
  bool nameTyped_ = false;
  std::int64_t lastClickMicros_ = 0;
  std::unique_ptr<Strategy> strategy_;
};

}  // namespace zorbles::autoplay
