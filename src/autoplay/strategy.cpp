/*
 * Builds a new strategy object on each call, so nothing remembered in one run reaches the next.
 */
#include "autoplay/strategy.h"

#include "autoplay/strategies.h"

namespace zorbles::autoplay {

std::unique_ptr<Strategy> StrategyFor(int test) {
  switch (test) {
    case 1:
    case 2: return std::make_unique<ClickRedStrategy>();
    case 3: return std::make_unique<SteeringStrategy>();
    case 4: return std::make_unique<TorpedoStrategy>();
    case 5: return std::make_unique<GuardStrategy>();
    case 6: return std::make_unique<PuzzleStrategy>();
    // The player's 0 for an unread title ends here.
    default: return nullptr;
  }
}

}  // namespace zorbles::autoplay
