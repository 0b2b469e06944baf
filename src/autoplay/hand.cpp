/*
 * Queues mouse and key input, then hands it to the platform in that order as it falls due. Nothing
 * leaves before Deliver is called. The stored position changes on queueing, so it can run ahead of
 * the platform's.
 */
#include "autoplay/hand.h"

#include <algorithm>

#include "platform/kit/platform.h"

namespace zorbles::autoplay {
namespace {

// A click holds the button about as long as a finger does, and a typist needs a moment a key.
constexpr std::int64_t kHoldMicros = 30'000;
constexpr std::int64_t kKeyGapMicros = 40'000;

}  // namespace

void Hand::PointerMovedTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void Hand::MoveTo(int x, int y) {
  x_ = std::clamp(x, 0, 319);
  y_ = std::clamp(y, 0, 199);
  pending_.push_back({Input::Kind::kMove, 0, x_, y_});
}

void Hand::Click(int x, int y) {
  MoveTo(x, y);
  pending_.push_back({Input::Kind::kPress, 0, 0, 0});
  pending_.push_back({Input::Kind::kRelease, kHoldMicros, 0, 0});
}

void Hand::Key(int character, int scan) { pending_.push_back({Input::Kind::kKey, kKeyGapMicros, character, scan}); }

void Hand::Type(std::string_view text) {
  for (const char c : text) Key(static_cast<unsigned char>(c), 0);
}

void Hand::Deliver(std::int64_t nowMicros) {
  kit::Platform& platform = kit::Platform::Get();
  // Delays run from the previous delivery, so a press and its release never share a call, however
  // late it comes.
  while (!pending_.empty() && nowMicros - lastMicros_ >= pending_.front().delayMicros) {
    const Input input = pending_.front();
    pending_.pop_front();
    lastMicros_ = nowMicros;
    switch (input.kind) {
      case Input::Kind::kMove: platform.OnMouseMove(input.a, input.b); break;
      case Input::Kind::kPress: platform.OnMouseButton(0, true); break;
      case Input::Kind::kRelease: platform.OnMouseButton(0, false); break;
      case Input::Kind::kKey: platform.OnKey(input.a, input.b); break;
    }
  }
  // Idle time earns no credit: a key queued after an empty call at 1,000,000 goes at 1,040,000 at
  // the earliest.
  if (pending_.empty()) lastMicros_ = nowMicros;
}

}  // namespace zorbles::autoplay
