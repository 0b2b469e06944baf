#include "autoplay/autoplay_host.h"

#include "platform/kit/kit_state.h"

namespace zorbles::autoplay {
namespace {

// A picture that waits for a click does not change: the player looks again now and then.
constexpr std::int64_t kLookAgainMicros = 100'000;

}  // namespace

AutoplayHost::AutoplayHost(std::unique_ptr<kit::Host> inner, PlayerOptions options)
    : inner_(std::move(inner)), player_(options) {}

void AutoplayHost::Pump() {
  inner_->Pump();
  const std::int64_t now = inner_->NowMicros();
  hand_.Deliver(now);
  const kit::KitState& kit = kit::Kit();
  // A frame still being drawn is not looked at: it has to stay the same from one pump to the next.
  if (kit.displayVersion != lastVersion_) {
    lastVersion_ = kit.displayVersion;
    unseen_ = true;
    return;
  }
  if (hand_.Busy() || (!unseen_ && now - lastLookMicros_ < kLookAgainMicros)) return;
  unseen_ = false;
  lastLookMicros_ = now;
  player_.Look(now, Screen(kit), hand_);
  hand_.Deliver(now);
  lastVersion_ = kit.displayVersion;  // the pointer the hand moved is no new frame
}

void AutoplayHost::WarpPointer(int x, int y) {
  hand_.PointerMovedTo(x, y);
  inner_->WarpPointer(x, y);
}

}  // namespace zorbles::autoplay
