/*
 * Answers the clock, date, pause and memory calls from the platform's time and its host. Tick
 * reads enter through PollBoundary, the other calls through Boundary. WaitTicks polls until a
 * deadline, while Stall hands the host a single sleep, scaled by the same constant that
 * MeasureSpeed reports.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "platform/kit/clock.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"

namespace kit {
namespace {

// Stall units in one tick. A stall sleeps, so the figure is a fixed calibration, not a measurement
// of processor speed: every machine pauses the same time for the same count.
constexpr int kStallUnitsPerTick = 1000;
constexpr std::int64_t kTickNanos = 65536LL * 1'000'000'000 / 1193182;  // 54925 µs and a bit

std::int32_t TicksSinceMidnight() {
  const std::int64_t micros = Platform::Get().MicrosSinceMidnight();
  // Multiplying first keeps the fraction of a tick until the end; a full day in microseconds gives
  // about 1.03e17, well within 64 bits.
  return static_cast<std::int32_t>(micros * 1193182 / 65'536'000'000LL);
}

}  // namespace

std::int32_t ClockTicks() {
  PollBoundary(Reads::kTicks);
  return TicksSinceMidnight();
}

double SecondsSinceMidnight() {
  PollBoundary(Reads::kTicks);
  return TicksSinceMidnight() / kTicksPerSecond;
}

std::string TimeText() {
  Boundary();
  const std::int64_t seconds = Platform::Get().MicrosSinceMidnight() / 1'000'000;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return buf;
}

std::string DateText() {
  Boundary();
  Platform& p = Platform::Get();
  const CalendarStart start = p.attached() ? p.host().Start() : CalendarStart{};
  using namespace std::chrono;
  const year_month_day first{year{start.year}, month{static_cast<unsigned>(start.month)},
                             day{static_cast<unsigned>(start.day)}};
  // Days are added in the serial sys_days form, which carries over month ends and leap days:
  // 02-28-2000 plus 2 days is 03-01-2000.
  const year_month_day today{sys_days{first} + days{p.DaysElapsed()}};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u-%02u-%04d", static_cast<unsigned>(today.month()),
                static_cast<unsigned>(today.day()), static_cast<int>(today.year()));
  return buf;
}

void WaitTicks(int ticks) {
  Boundary();
  if (ticks <= 0) return;
  Platform& p = Platform::Get();
  // Dividing after the multiplication keeps the fractions of a microsecond: 10 ticks wait 549,254
  // µs, not 549,250.
  const std::int64_t until = p.NowMicros() + ticks * kTickNanos / 1000;
  while (p.NowMicros() < until) p.EnterPoll(Reads::kUntil, until);
}

void Stall(int units) {
  Boundary();
  if (units <= 0) return;
  Platform& p = Platform::Get();
  // The host sleeps in whole microseconds, so the nanoseconds left over go to the next call. From
  // a zero remainder, Stall(1) is 54,925 ns: it sleeps 54 µs and keeps 925, and the next Stall(1)
  // sleeps 55 µs and keeps 850. Without the carry, many short stalls would run short.
  const std::int64_t nanos = units * kTickNanos / kStallUnitsPerTick + p.stallRemainderNanos;
  p.stallRemainderNanos = nanos % 1000;
  if (nanos >= 1000 && p.attached()) p.host().Sleep(nanos / 1000);
}

int MeasureSpeed() {
  Boundary();
  return kStallUnitsPerTick;
}

std::int32_t MemoryAvailable() {
  Boundary();
  Platform& p = Platform::Get();
  const std::int64_t total = p.attached() ? p.host().PageMemory() : 0;
  const std::int64_t free = total - std::int64_t{Kit().virtualPagesAllocated} * 64016;
  // Clamped before the cast, so a page count above the total reads as 0 and a large total does not
  // wrap negative.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(free, 0, std::numeric_limits<std::int32_t>::max()));
}

void KitVersion(int& major, int& minor) {
  Boundary();
  major = 2;
  minor = 10;
}

}  // namespace kit
