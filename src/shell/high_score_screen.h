#pragma once
// The table of the 20 best as the player sees it at the end of a run.
#include <string>

#include "shell/high_score_table.h"

namespace zorbles {

// Draws the table over a random high score picture, or stripes, with entry `rank` highlighted, and
// waits for a click, a key or 600 seconds.
void ShowHighScores(int rank);

// The 40 characters of an entry on the screen: name, six-digit score, date as mm-dd-yy, time.
std::string HighScoreEntryText(const HighScoreEntry& entry);
// The x at which the text, in 8-pixel characters, is centred on the screen; 0 when wider.
int CentreX(const std::string& text);

}  // namespace zorbles
