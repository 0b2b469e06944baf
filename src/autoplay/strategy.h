#pragma once
// How the computer plays one skill test: it looks at each new frame and moves its hand.
#include <cstdint>
#include <memory>

#include "autoplay/hand.h"
#include "autoplay/screen.h"

namespace zorbles::autoplay {

class Strategy {
 public:
  virtual ~Strategy() = default;
  virtual void Look(std::int64_t nowMicros, const Screen& screen, Hand& hand) = 0;
};

// A fresh strategy for a run of the test with this number; none for a test it cannot play.
std::unique_ptr<Strategy> StrategyFor(int test);

}  // namespace zorbles::autoplay
