/*
 * Turns one reading of the system clock into a local date and microseconds since midnight.
 */
#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/kit/host.h"

namespace kit {

CalendarStart LocalNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto fraction = std::chrono::duration_cast<std::chrono::microseconds>(
      now - std::chrono::system_clock::from_time_t(seconds));
  CalendarStart start;
  start.year = local.tm_year + 1900;
  start.month = local.tm_mon + 1;
  start.day = local.tm_mday;
  // 01:02:03.5 gives 3723500000. The clamp keeps the fraction within its second even if to_time_t
  // rounded up.
  start.microsSinceMidnight = ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1'000'000 +
                              std::clamp<std::int64_t>(fraction.count(), 0, 999'999);
  return start;
}

}  // namespace kit
