#pragma once
// Waiting for the window's next event or for a moment, to the microsecond and in one sleep. SDL
// waits in whole milliseconds and may wake one late, so a wait that must end on time is SDL's
// wait and a sleep for the rest: two wake-ups, where this is one. On X11 only; elsewhere the
// host waits with SDL.
#include <SDL.h>

#include <cstdint>

namespace kit {

class SdlEventWait {
 public:
  // Takes the window's connection to its display; false where this cannot wait on it.
  bool Attach(SDL_Window* window);
  void Detach() { display_ = nullptr; }
  bool Attached() const { return display_ != nullptr; }

  // Waits up to `micros`; true as soon as an event is in SDL's queue.
  bool Wait(std::int64_t micros);

 private:
  void* display_ = nullptr;
  int descriptor_ = -1;
};

}  // namespace kit
