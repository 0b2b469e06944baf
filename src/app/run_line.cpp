/*
 * Formats the seed and the starting date and time of a run as text and writes it to the trace.
 */
#include "app/run_line.h"

#include <cstdio>

#include "platform/files/trace.h"

namespace zorbles::app {

std::string RunLineText(std::optional<std::uint32_t> seed, const kit::CalendarStart& start) {
  // Drops the part of a second: 45,296,789,000 microseconds give 45296 seconds, printed as
  // 12:34:56.
  const std::int64_t seconds = start.microsSinceMidnight / 1'000'000;
  char buf[96];
  std::snprintf(buf, sizeof buf, " date %02d-%02d-%04d time %02lld:%02lld:%02lld", start.month, start.day, start.year,
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                static_cast<long long>(seconds % 60));
  return "seed " + (seed ? std::to_string(*seed) : std::string("clock")) + buf;
}

void TraceRunLine(std::optional<std::uint32_t> seed, kit::Host& host) {
  kit::TraceLine("run", RunLineText(seed, host.Start()));
}

}  // namespace zorbles::app
