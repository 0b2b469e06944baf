#pragma once
// Which SDL events leave the window without its picture.
#include <SDL.h>

namespace kit {

// True when the picture must be presented again: the window was exposed, resized, shown,
// restored or moved to another display, or the renderer lost its textures. The pointer
// entering or leaving, focus changes and moves keep the picture as it is.
bool NeedsRedraw(const SDL_Event& event);

}  // namespace kit
