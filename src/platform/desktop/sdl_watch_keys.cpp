/*
 * Maps quit and key-down events to watch commands, by the key's symbol rather than its position.
 */
#include "platform/desktop/sdl_watch_keys.h"

namespace kit {

WatchKey WatchKeyOf(const SDL_Event& event) {
  if (event.type == SDL_QUIT) return WatchKey::kEnd;
  if (event.type != SDL_KEYDOWN) return WatchKey::kNone;
  switch (event.key.keysym.sym) {
    case SDLK_ESCAPE: return WatchKey::kEnd;
    // Without the repeat test, holding Space would flip the pause repeatedly.
    case SDLK_SPACE: return event.key.repeat ? WatchKey::kNone : WatchKey::kPause;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return WatchKey::kFaster;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return WatchKey::kSlower;
    default: return WatchKey::kNone;
  }
}

}  // namespace kit
