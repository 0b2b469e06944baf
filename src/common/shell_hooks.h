#pragma once
// The two shell routines the common waits call back into: the top-bar buttons and the quit
// sequence. The shell installs them at start-up; until then a press is never a top-bar press
// and Esc only ends the wait.
#include <functional>

namespace zorbles {

struct ShellHooks {
  std::function<bool(int x, int y)> topBarClick;  // true when the press ran a top-bar button
  std::function<void()> quitProgram;              // returns only when the player stays
};

ShellHooks& Hooks();

}  // namespace zorbles
