/*
 * Closes a run: works out its length, raises the test's best score, adds up the latest test scores
 * and hands over to the high score table, all through the shared GameState. ShowRunSummary leads
 * the sequence on screen. RunSeconds only computes, while CombineScores leaves its sum in slot 0
 * of testScores, so it has to run before the qualifying score is printed. The table is loaded
 * before the new entry is made.
 */
#include "shell/run_summary.h"

#include <cmath>

#include "common/game_state.h"
#include "common/input.h"
#include "platform/kit/kit.h"
#include "platform/music/sound.h"
#include "shell/high_score_screen.h"
#include "shell/high_scores.h"
#include "shell/panel_text.h"
#include "shell/pictures.h"
#include "shell/pointer.h"
#include "shell/screen_frame.h"
#include "shell/text_util.h"

namespace zorbles {

void CombineScores() {
  GameState& g = G();
  g.testScores[0] = 0;
  for (int i = 1; i <= 10; ++i) g.testScores[0] = static_cast<int16>(g.testScores[0] + g.testScores[i]);
}

int RunSeconds(float startTime, float endTime) {
  float seconds = endTime - startTime;
  // A start at 86390 and an end at 20 differ by -86370, which becomes 30 seconds.
  if (seconds < 0) seconds += 86400;
  return static_cast<int>(std::nearbyint(seconds));
}

void ShowRunSummary() {
  GameState& g = G();
  g.topBarActive = g.TRUE;
  g.cursorShown = g.FALSE;
  kit::MouseVisible(0);
  WaitMusicDone();
  if (g.soundOn != g.FALSE) kit::PlayMusic("MBMNT255L64o2cc#deff#gg#abo3cdefga");
  const int seconds = RunSeconds(g.runStartTime, g.runEndTime);
  ClearPlayArea();
  g.cursorShown = g.FALSE;
  kit::MouseVisible(0);

  const int test = g.currentTest;
  PrintPanelLine("Session Test" + SignedText(g.runCount) + " Over", kPanelIndent, kPanelRestart);
  PrintLine("Test took" + SignedText(seconds) + " sec" + (seconds == 1 ? "" : "s"));
  PrintLine(" ");
  PrintLine("Skill Test #" + SignedText(test));
  PrintLine("Your Score:" + SignedText(g.testScores[test]));
  PrintLine(" ");
  // Raised before its line is printed, so a new record already shows as the high score; a tie
  // changes nothing.
  if (g.testScores[test] > g.bestScores[test]) g.bestScores[test] = g.testScores[test];
  PrintLine("Your #" + NumText(test) + " High Score is" + SignedText(g.bestScores[test]));
  CombineScores();
  PrintLine(" ");
  PrintLine("Your Combined Space Zorble");
  PrintLine("Qualifying Score is" + SignedText(g.testScores[0]));

  WaitMusicDone();
  WaitSeconds(2);
  ShowPointer();
  PrintLine(" ");
  PrintLine("Click to Update Space Log");
  WaitClickOrKey(300);
  g.topBarActive = g.FALSE;
  HidePointer();
  WaitClickOrKey(300);

  LoadHighScores();
  int16 rank = 0;
  EnterHighScore(rank);
  ShowHighScores(rank);
}

}  // namespace zorbles
