#pragma once
// The speed of the machine the game was made for. Writing to the page on display and reading the
// input or the clock cost platform time as they did on a 386 with a VGA card behind an ISA bus, so
// a loop that runs as fast as it can runs about as fast as it did then; loops paced by the clock,
// Stall or the music keep their pace.
#include <cstdint>

namespace kit {

// Set-up of one drawing call that reaches the screen, and each byte written there (4 MB/s: a
// whole page takes 16 ms).
inline constexpr std::int64_t kScreenCallNanos = 50'000;
inline constexpr std::int64_t kScreenByteNanos = 250;

// One call that reads the keyboard, the mouse or the clock: a software interrupt into the BIOS or
// the mouse driver and the runtime's work around it, some 1,600 cycles of a 386 at 33 MHz.
inline constexpr std::int64_t kPollNanos = 50'000;

// Charges one call writing `bytes` to the visible page. The cost is paid with the host's Sleep
// once a millisecond is owed; a smaller debt is also paid by time that passes before the next call.
void ChargeScreenWrite(std::int64_t bytes);
// Charges one poll. Once a millisecond is owed it is paid: with the host's Idle when nothing was
// drawn since the previous poll (a loop turning round empty), else with Sleep. A poll more than
// 5 ms into a run with nothing drawn is a wait and idles at once. An Idle is told `dueMicros`, the
// moment before which nothing the program waits on can change (0 when that is not known). True
// when the host was called.
bool ChargePoll(bool drewSincePrevious, std::int64_t dueMicros);

}  // namespace kit
