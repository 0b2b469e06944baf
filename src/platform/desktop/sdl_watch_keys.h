#pragma once
// The keys of a watched journal. They are the watcher's alone: the game is answered by the journal.
#include <SDL.h>

namespace kit {

enum class WatchKey { kNone, kPause, kFaster, kSlower, kEnd };

// Space pauses and goes on (not again while held), + (or = beside it, unshifted) and - change the
// speed, Esc and closing the window end the watch; every other event means nothing here.
WatchKey WatchKeyOf(const SDL_Event& event);

}  // namespace kit
