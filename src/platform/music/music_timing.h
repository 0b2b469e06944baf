#pragma once
// The speaker's time base. Tones are timed on the 1193182 Hz timer chip: one music unit lasts
// 1.5 periods of its 1193182 / 2048 Hz interrupt, so an entry of u units sounds ⌊1.5 u⌋ periods.
// Times inside the player are counts of the 1193182 Hz clock, so every boundary is an integer.
#include <cstdint>

namespace kit {

inline constexpr std::int64_t kTimerHz = 1193182;
inline constexpr std::int64_t kCountsPerPeriod = 2048;

constexpr std::int64_t UnitsToCounts(std::int64_t units) { return 3 * units / 2 * kCountsPerPeriod; }

// Whole counts elapsed by the given time (split so that months of run time cannot overflow).
constexpr std::int64_t MicrosToCounts(std::int64_t micros) {
  return micros / 1'000'000 * kTimerHz + micros % 1'000'000 * kTimerHz / 1'000'000;
}

// The first microsecond at which a time in counts has elapsed: the inverse of MicrosToCounts.
constexpr std::int64_t CountsToMicrosUp(std::int64_t counts) {
  return counts / kTimerHz * 1'000'000 + (counts % kTimerHz * 1'000'000 + kTimerHz - 1) / kTimerHz;
}

// The sample of a stream at `rate` that a time in counts falls in.
constexpr std::int64_t CountsToSample(std::int64_t counts, std::int64_t rate) {
  return counts / kTimerHz * rate + counts % kTimerHz * rate / kTimerHz;
}

}  // namespace kit
