#include "platform/kit/era_speed.h"

#include <algorithm>

#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"

namespace kit {
namespace {

constexpr std::int64_t kSlackMicros = 1000;

}  // namespace

void ChargeScreenWrite(std::int64_t bytes) {
  Platform& p = Platform::Get();
  if (!p.attached()) return;
  KitState& k = Kit();
  const std::int64_t now = p.NowMicros();
  const std::int64_t nanos = kScreenCallNanos + std::max<std::int64_t>(bytes, 0) * kScreenByteNanos;
  k.screenBusyNanos = std::max(k.screenBusyNanos, now * 1000) + nanos;
  const std::int64_t owed = k.screenBusyNanos / 1000 - now;
  if (owed >= kSlackMicros) p.host().Sleep(owed);
}

}  // namespace kit
