#pragma once
// The opening screens after the logo, and the background music that plays behind them.

namespace zorbles {

// Appends 16 notes of a two-note trill to the background music, when sound is on.
void MusicRefill();
void ShowIntro();
void ShowLastWinner();

}  // namespace zorbles
