#pragma once
// The speed of the machine the game was made for. Writing to the page on display costs platform
// time as it did on a VGA card behind an ISA bus, so a loop that runs as fast as it can draw runs
// about as fast as it did then; loops paced by the clock, Stall or the music keep their pace.
#include <cstdint>

namespace kit {

// Set-up of one drawing call that reaches the screen, and each byte written there (4 MB/s: a
// whole page takes 16 ms).
inline constexpr std::int64_t kScreenCallNanos = 50'000;
inline constexpr std::int64_t kScreenByteNanos = 250;

// Charges one call writing `bytes` to the visible page. The cost is paid with the host's Sleep
// once a millisecond is owed; a smaller debt is also paid by time that passes before the next call.
void ChargeScreenWrite(std::int64_t bytes);

}  // namespace kit
