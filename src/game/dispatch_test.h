#pragma once
// The one place the shell calls the tests from.
#include "shell/picture_lists.h"

namespace zorbles {

// Calls the test of currentTest once and sets testKind: 1 for a test called once a frame until it
// sets testDone, 2 for a test that keeps control until its run is over.
void DispatchTest();
// The picture list test 6 chooses its picture from: winner.fil, back.fil or extra.fil, each on an
// even draw when it holds a name, and hs.fil when none was drawn.
const PictureList& PuzzlePictures();

}  // namespace zorbles
