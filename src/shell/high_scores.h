#pragma once
// The high score steps at the end of every run: the table read from its file, the combined score
// entered and the file rewritten (the table screen is high_score_screen.h). The table is shared with other copies of
// the program through the file, under a lock held from the reading to the writing.
#include <cstdint>

#include "shell/high_score_table.h"

namespace zorbles {

// Empties the table and reads the file into it, after taking the table's lock.
void LoadHighScores();
// Combines the scores, enters the total and rewrites the file if the lock was got, then lets the
// lock go; rank is the entry number the score got, or 0.
void EnterHighScore(std::int16_t& rank);

// The table between those steps.
HighScoreTable& HighScores();

}  // namespace zorbles
