#pragma once
// The main loop: one test run after another, for ever.

namespace zorbles {

[[noreturn]] void MainLoop();
// One run of currentTest, from the screen frame to the run summary.
void PlayTestRun();

}  // namespace zorbles
