#pragma once
// Trapped events: key traps 1..14, the one-second timer and the music queue.
// A pending event whose trap is on is delivered at the next kit, input, clock or sound call.
#include <functional>

namespace kit {

enum class Trap : int {
  // Keys 1..10 are F1..F10; 11..14 the cursor keys up, left, right, down.
  kTimer = 15,
  kMusic = 16,
};
inline constexpr int kKeyTrapCount = 14;
constexpr Trap KeyTrap(int n) { return static_cast<Trap>(n); }

void InstallTrap(Trap trap, std::function<void()> handler);
void TrapOn(Trap trap);
void TrapOff(Trap trap);  // also discards an event of that trap still pending
bool IsTrapOn(Trap trap);
// Raises the event; it waits until the trap is on and its own handler is not running.
void RaiseTrap(Trap trap);

// Called once when the host asks the program to end (window closed, script quit).
void InstallCloseHandler(std::function<void()> handler);

}  // namespace kit
