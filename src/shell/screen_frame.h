#pragma once
// The screen around every run: a random background revealed by a wipe, the grey frame, the black
// play area, and the top bar.

namespace zorbles {

void DrawScreenFrame();
// A random picture of the back.fil list on the hidden page; plain grey when none can be shown.
void LoadBackground();
// The play area x 31..275, y 50..172, and the clip region set to it.
void SetStandardPlayArea();
// The play area on page 0 filled with black, within the clip region.
void ClearPlayArea();
// The picture of the top-bar buttons at (0, 0); the buttons work even when it cannot be shown.
void ShowTopPanel();

}  // namespace zorbles
