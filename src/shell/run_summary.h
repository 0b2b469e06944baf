#pragma once
// The end of a run: its summary lines, the best score raised, the scores combined.

namespace zorbles {

void ShowRunSummary();
// testScores(0) = the sum of the latest scores of every test.
void CombineScores();
// The run's length in whole seconds; a run across midnight counts the day's wrap.
int RunSeconds(float startTime, float endTime);

}  // namespace zorbles
