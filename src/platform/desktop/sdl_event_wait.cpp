#include "platform/desktop/sdl_event_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <ctime>

namespace kit {
namespace {

std::int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

bool SdlEventWait::Attach(SDL_Window* window) {
  Detach();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  display_ = info.info.x11.display;
  descriptor_ = ConnectionNumber(info.info.x11.display);
  return true;
}

// Events already read from the connection wait in Xlib's queue, where the descriptor no longer
// shows them: XPending, which also sends what is waiting to go, is asked before every sleep.
bool SdlEventWait::Wait(std::int64_t micros) {
  auto* display = static_cast<Display*>(display_);
  const std::int64_t until = SteadyMicros() + micros;
  for (;;) {
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    const std::int64_t left = until - SteadyMicros();
    if (left <= 0) return false;
    if (XPending(display) > 0) continue;
    pollfd connection{descriptor_, POLLIN, 0};
    const timespec timeout{static_cast<std::time_t>(left / 1'000'000), static_cast<long>(left % 1'000'000 * 1000)};
    if (ppoll(&connection, 1, &timeout, nullptr) == 0) return false;
  }
}

}  // namespace kit
