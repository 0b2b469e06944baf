#include "platform/kit/era_speed.h"

#include <algorithm>

#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"

namespace kit {
namespace {

constexpr std::int64_t kSlackMicros = 1000;
// Polls with nothing drawn between them for this long are a wait, no longer a loop's empty turns.
constexpr std::int64_t kWaitAfterNanos = 5'000'000;

// Adds the cost to the busy time; the microseconds owed beyond now.
std::int64_t Charge(Platform& p, std::int64_t nanos) {
  KitState& k = Kit();
  const std::int64_t now = p.NowMicros();
  k.busyUntilNanos = std::max(k.busyUntilNanos, now * 1000) + nanos;
  return k.busyUntilNanos / 1000 - now;
}

}  // namespace

void ChargeScreenWrite(std::int64_t bytes) {
  Platform& p = Platform::Get();
  if (!p.attached()) return;
  const std::int64_t owed = Charge(p, kScreenCallNanos + std::max<std::int64_t>(bytes, 0) * kScreenByteNanos);
  if (owed >= kSlackMicros) p.host().Sleep(owed);
}

bool ChargePoll(bool drewSincePrevious, std::int64_t dueMicros) {
  Platform& p = Platform::Get();
  if (!p.attached()) return false;
  KitState& k = Kit();
  k.emptyPollNanos = drewSincePrevious ? 0 : k.emptyPollNanos + kPollNanos;
  const std::int64_t owed = Charge(p, kPollNanos);
  if (k.emptyPollNanos > kWaitAfterNanos) {
    p.host().Idle(dueMicros);
    return true;
  }
  if (owed < kSlackMicros) return false;
  if (drewSincePrevious)
    p.host().Sleep(owed);
  else
    p.host().Idle(dueMicros);
  return true;
}

}  // namespace kit
