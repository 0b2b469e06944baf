/*
 * Prints the title, the lines for the current test and a start prompt as one text panel, then
 * holds the test back until two waits have ended. The wording comes from a function that depends
 * on its arguments alone, while the printing relies on the running line position kept by the panel
 * code.
 */
#include "shell/instructions.h"

#include "common/game_state.h"
#include "common/input.h"
#include "shell/panel_text.h"
#include "shell/pictures.h"
#include "shell/pointer.h"
#include "shell/screen_frame.h"
#include "shell/text_util.h"

namespace zorbles {

// The panel has room for 13 lines before it starts over at the top. Title, closing lines and two
// blanks take four, so a test can have at most nine lines here.
std::vector<std::string> InstructionLines(int test, int chancesPerTest) {
  switch (test) {
    case 1:
      return {"A series of colored shapes", "will flood the screen.", " ", "Point and click red pixels",
              "to score points!"};
    case 2:
      return {"Stalk and tag the alien space", "ship, scoring 1 point for", "each hit on its bright red", "pixels!"};
    case 3:
      return {"Now you must steer your own",  "ship using the mouse.  You",    "get 1 point for aligning the",
              "ships.  Move the mouse slow", "or it won't move!  Move mouse", "fast only to realign arrow",
              "so it stays on screen."};
    case 4:
      return {"Space Zorble Goober Pods!", "Now you must release atomic", "torps into the solar vortex",
              "to try to intercept the",   "alien goober pods!",          "Click the mouse to release.",
              "Go for multiple hits!"};
    case 5: return {"Now you must guard the space", "frontier against escaping", "goober pods!  Heads up (ha)!"};
    case 6:
      // SignedText puts the blank before a positive number, so the text ahead of it ends without
      // one.
      return {"Now a concentration test!", "See how fast you can", "unscramble the puzzle!",
              "Your score is" + SignedText(chancesPerTest) + " minus the", "number of seconds you take!",
              "Hit the Space Bar to cheat!"};
    default: return {};
  }
}

void ShowInstructions() {
  GameState& g = G();
  // The restart flag puts the title on the panel's first line; the PrintLine calls below continue
  // from there.
  PrintPanelLine("Space Zorble Skill Test" + SignedText(g.currentTest), 30, kPanelRestart);
  PrintLine(" ");
  for (const std::string& line : InstructionLines(g.currentTest, g.chancesPerTest)) PrintLine(line);
  WaitMusicDone();
  WaitSeconds(2);
  PrintLine(" ");
  PrintLine("Click mouse to start!");
  g.topBarActive = g.TRUE;
  // Printing a line hides the pointer, so it is shown only after the last one.
  ShowPointer();
  // Each wait takes its own click or key; with no input both run out, and the test starts after
  // 600 seconds.
  WaitClickOrKey(300);
  WaitClickOrKey(300);
  ClearPlayArea();
}

}  // namespace zorbles
