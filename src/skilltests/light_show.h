#pragma once
// The rare interlude of the opening: mirrored streaks rolling over the screen, panels of strange
// characters, sirens, blips and colour flashes, until a key or a mouse press.
namespace zorbles {

// Leaves the screen, the colours and the display origin as the show last set them; the pointer
// hidden.
void RunLightShow();

}  // namespace zorbles
