#pragma once
// Skill test 4, goober pods and the vortex; with currentTest 0, its self-running demonstration.

namespace zorbles {

// Runs the test (or the demonstration) to its end; the outcome is in testScores, chancesUsed and
// testDone.
void RunVortexTest();

}  // namespace zorbles
