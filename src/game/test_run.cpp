/*
 * Plays test runs without end. PlayTestRun draws the panels, resets the run's fields in G() and
 * then calls DispatchTest once a frame until testDone is no longer FALSE, after which it shows the
 * run summary. The tests steer this loop through those shared fields, mainly testKind and
 * testDone.
 */
#include "game/test_run.h"

#include "common/game_state.h"
#include "common/input.h"
#include "platform/kit/clock.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/kit.h"
#include "game/dispatch_test.h"
#include "shell/instructions.h"
#include "shell/pointer.h"
#include "shell/run_summary.h"
#include "shell/screen_frame.h"
#include "shell/series_panel.h"
#include "game/top_bar.h"

namespace zorbles {
namespace {

// The clock moves a tick at a time, so this lets one frame through per tick.
void WaitNextFrame(double& lastFrameTime) {
  while (SecondsSince(lastFrameTime) < 0.01) {
  }
  // Read afresh, not advanced by 0.01, so a slow frame is not followed by a burst of quick ones.
  lastFrameTime = kit::SecondsSinceMidnight();
}

// After a test that kept control: the frame drawn again at once, without wipe or wait.
void RedrawAfterTest() {
  GameState& g = G();
  SetPointerShape(1);
  const int16 keptSpeed = g.speed;
  g.speed = 0;
  DrawScreenFrame();
  g.speed = keptSpeed;
  ShowTopPanel();
  kit::MouseMoveTo(20, 40);
  PollMouse();
  // Ends the loop in PlayTestRun, so the test is not dispatched again.
  g.testDone = g.TRUE;
}

void PauseOneSecondOrKey() {
  const double start = kit::SecondsSinceMidnight();
  while (SecondsSince(start) < 1)
    if (!kit::InKey().empty()) return;
}

}  // namespace

void PlayTestRun() {
  GameState& g = G();
  g.topBarActive = g.FALSE;
  g.runCount = static_cast<int16>(g.runCount + 1);
  DrawScreenFrame();
  HidePointer();
  ShowSeriesPanel();
  HidePointer();
  ShowTopPanel();
  HidePointer();
  ShowInstructions();
  HidePointer();
  ClearPlayArea();

  g.testDone = g.FALSE;
  g.testScores[g.currentTest] = 0;
  g.testStarted = g.FALSE;
  // If this is still 1 at the end, a short pause comes before the summary; 2 leads to
  // RedrawAfterTest instead.
  g.testKind = 1;
  g.chancesUsed = 0;
  g.runStartTime = static_cast<float>(kit::SecondsSinceMidnight());
  double lastFrameTime = kit::SecondsSinceMidnight();
  // Off until now, so TopBarClick ignored clicks while the panels were drawn.
  g.topBarActive = g.TRUE;

  while (g.testDone == g.FALSE) {
    WaitMusicDone();
    WaitNextFrame(lastFrameTime);
    ShowPointer();
    PollMouse();
    if (g.leftPresses > 0) TopBarClick(g.mouseX, g.mouseY);
    DispatchTest();
    // Still FALSE during the first DispatchTest call, which sets the first frame apart from the
    // later ones.
    g.testStarted = g.TRUE;
    if (kit::InKey() == "\x1b") QuitProgram();
    if (g.testKind == 2) RedrawAfterTest();
  }

  g.runEndTime = static_cast<float>(kit::SecondsSinceMidnight());
  SetPointerShape(1);
  WaitMusicDone();
  if (g.testKind == 1) PauseOneSecondOrKey();
  SetStandardPlayArea();
  ShowRunSummary();
  g.topBarActive = g.FALSE;
}

void MainLoop() {
  for (;;) {
    HidePointer();
    SetPointerShape(1);
    kit::SetVisualPage(0);
    kit::SetActivePage(0);
    kit::SetHiddenPage(1);
    kit::EraseActivePage();
    PlayTestRun();
    WaitClickOrKey(600);
    HidePointer();
    SetPointerShape(1);
  }
}

}  // namespace zorbles
