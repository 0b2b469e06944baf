#pragma once
// The top-bar buttons (quit, help, sound) and the quit sequence.
#include <cstdint>

namespace zorbles {

// Runs the button under (x, y) while the top bar is live; TRUE when a button was hit.
std::int16_t TopBarClick(int x, int y);
// Asks whether to quit; leaves the program on YES, otherwise returns with the timer and music
// traps off and every key trap on.
void QuitProgram();
// Lets the common waits reach the two routines above.
void InstallShellHooks();

}  // namespace zorbles
