#pragma once
// The opening screens after the logo, and the background music that plays behind them.

namespace zorbles {

// Appends 16 notes of a two-note trill to the background music, when sound is on.
void MusicRefill();
void ShowIntro();
void ShowLastWinner();
// A filled box of `boxColour` with the text on it in `textColour`, the text's cell at (x, y).
void LabelText(const char* text, int textColour, int boxColour, int x, int y);

}  // namespace zorbles
