/*
 * Settles before a run which test comes next. ShowSeriesPanel picks one of three ways from
 * currentTest and the best scores: the introduction while no test is chosen, an offer of the same
 * or the next test once the pass mark is reached, or no panel at all, which repeats the test. Both
 * panels write their result straight into currentTest, and the play area is cleared afterwards
 * whichever way was taken.
 */
#include "shell/series_panel.h"

#include <cmath>

#include "common/game_state.h"
#include "common/input.h"
#include "common/pickers.h"
#include "platform/kit/kit.h"
#include "shell/panel_text.h"
#include "shell/pictures.h"
#include "shell/pointer.h"
#include "shell/screen_frame.h"
#include "shell/text_util.h"

namespace zorbles {
namespace {

constexpr ChoiceRect kSameTest{30, 123, 80, 105};
constexpr ChoiceRect kNextTest{124, 273, 80, 105};

void ShowIntroduction() {
  GameState& g = G();
  PrintPanelLine("You must pass a series of", kPanelIndent, kPanelRestart);
  PrintLine("increasingly difficult");
  PrintLine("Space Zorble skill tests.");
  PrintLine(" ");
  PrintLine("You may attempt a given");
  PrintLine("test any number of times");
  PrintLine("to maximize your score,");
  PrintLine("but you must get at least");
  PrintLine(NumText(g.graduateScore) + " point" + (g.graduateScore == 1 ? "" : "s") + " to graduate");
  PrintLine("to the next higher test!");
  PrintLine(" ");
  PrintLine("You get 100 chances on");
  PrintLine("each test!");
  // Replaces the value below 1 that called for the introduction, so the next call goes by the best
  // score instead.
  g.currentTest = 1;
  WaitMusicDone();
  WaitSeconds(2);
  ShowPointer();
  WaitClickOrKey(300);
  HidePointer();
  WaitClickOrKey(300);
}

void OfferSameOrNext() {
  GameState& g = G();
  const int best = g.bestScores[g.currentTest];
  PrintPanelLine("Your best #" + NumText(g.currentTest) + " score", kPanelIndent, kPanelRestart);
  PrintLine("so far is" + SignedText(best) + " pt" + (best == 1 ? "" : "s"));
  PrintLine(" ");
  PrintLine(" ");
  PrintLine("Same Test     Next Test");
  WaitMusicDone();
  WaitSeconds(2);
  kit::MouseMoveTo(20, 40);
  ShowPointer();
  float answer = g.UNDECIDED;
  AskYesNo(600, kSameTest, kNextTest, answer);
  const auto choice = static_cast<int16>(std::lround(answer));
  g.cursorShown = g.FALSE;
  kit::MouseVisible(0);
  // Only an answer of TRUE keeps the test; any other moves on, from 5 to 6 and from 6 back to 1.
  if (choice != g.TRUE) g.currentTest = static_cast<int16>(g.currentTest >= 6 ? 1 : g.currentTest + 1);
}

}  // namespace

void ShowSeriesPanel() {
  const GameState& g = G();
  HidePointer();
  if (g.currentTest < 1)
    ShowIntroduction();
  else if (g.bestScores[g.currentTest] >= g.graduateScore)
    OfferSameOrNext();
  HidePointer();
  ClearPlayArea();
}

}  // namespace zorbles
