#pragma once
// Skill test 5, guard the frontier; with currentTest 0, its self-running demonstration.

namespace zorbles {

// Runs the test (or the demonstration) to its end and sets testDone.
void RunFrontierTest();

}  // namespace zorbles
