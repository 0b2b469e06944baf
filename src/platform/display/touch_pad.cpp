/*
 * Follows one finger from Down until its Up or Cancel and ignores the others meanwhile. A finger
 * that landed second does not take over when the first lifts; it must come down again.
 */
#include "platform/display/touch_pad.h"

#include <cmath>

namespace kit {

void TouchPad::Down(int finger, double x, double y, std::int64_t micros) {
  if (!driving_) driving_ = Touch{finger, x, y, x, y, micros, false};
}

TouchPad::Motion TouchPad::Move(int finger, double x, double y) {
  if (!driving_ || driving_->finger != finger) return {};
  Touch& touch = *driving_;
  const Motion motion{x - touch.x, y - touch.y};
  touch.x = x;
  touch.y = y;
  // Measured from the start and never unset, so circling back makes no tap.
  if (std::hypot(x - touch.startX, y - touch.startY) > kTapTravel) touch.wandered = true;
  return motion;
}

bool TouchPad::Up(int finger, std::int64_t micros) {
  if (!driving_ || driving_->finger != finger) return false;
  const bool tap = !driving_->wandered && micros - driving_->startMicros <= kTapMicros;
  driving_.reset();
  return tap;
}

void TouchPad::Cancel(int finger) {
  if (driving_ && driving_->finger == finger) driving_.reset();
}

}  // namespace kit
