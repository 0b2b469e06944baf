/*
 * Decides from the event type, and for window events from their subtype, whether to present again.
 */
#include "platform/desktop/sdl_redraw.h"

namespace kit {

bool NeedsRedraw(const SDL_Event& event) {
  switch (event.type) {
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: return true;
    case SDL_WINDOWEVENT: break;
    default: return false;
  }
  // Only window events get here; for other types this union member holds unrelated data.
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: return true;
    default: return false;
  }
}

}  // namespace kit
