#pragma once
// Test 6: a picture cut into 4 x 4 tiles and shuffled, put back together two cells at a time
// against the one-second timer.
#include "shell/picture_lists.h"

namespace zorbles {

// Runs the whole test with a picture from the list. On return the score is in testScores,
// testDone is set, the screen is dissolved to black and the colours are saved.
void RunPuzzleTest(const PictureList& list);

}  // namespace zorbles
