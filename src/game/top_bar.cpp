/*
 * Turns a click into the action of the top-bar button under it, and asks before leaving the
 * program. Clicks count only while topBarActive is set in the shared state.
 */
#include "game/top_bar.h"

#include "common/game_state.h"
#include "common/input.h"
#include "common/pickers.h"
#include "common/shell_hooks.h"
#include "platform/kit/events.h"
#include "platform/kit/kit.h"
#include "game/exits.h"
#include "game/function_keys.h"
#include "shell/pointer.h"
#include "game/top_bar_layout.h"

namespace zorbles {

std::int16_t TopBarClick(int x, int y) {
  const GameState& g = G();
  std::int16_t handled = g.FALSE;
  if (g.topBarActive == g.FALSE) return handled;
  HidePointer();
  for (const top_bar::ButtonRect& b : top_bar::kButtons) {
    // The rectangles do not overlap, so a click runs one button at most: x 38 is quit, x 39 is
    // help.
    if (PointInRect(x, y, b.rect.minX, b.rect.maxX, b.rect.minY, b.rect.maxY) == g.FALSE) continue;
    switch (b.button) {
      case top_bar::Button::kQuit: QuitProgram(); break;
      case top_bar::Button::kHelp:
        ShowHelpScreen();
        kit::MouseMoveTo(20, 20);
        break;
      case top_bar::Button::kSound: ToggleSound(); break;
    }
    handled = g.TRUE;
  }
  return handled;
}

void QuitProgram() {
  const GameState& g = G();
  kit::TrapOff(kit::Trap::kTimer);
  kit::TrapOff(kit::Trap::kMusic);
  WaitMusicDone();
  // Keeps the key traps from breaking into the question; they come back on after a NO.
  KeysOff(1, 14);
  if (AskQuit() == g.TRUE) {
    HidePointer();
    FarewellJingle();
    LeaveOrderly();
  }
  kit::TrapOff(kit::Trap::kTimer);
  kit::TrapOff(kit::Trap::kMusic);
  KeysOn(1, 14);
}

void InstallShellHooks() {
  // The hook answers with a bool, so the TRUE of the shared state is translated here.
  Hooks().topBarClick = [](int x, int y) { return TopBarClick(x, y) == G().TRUE; };
  Hooks().quitProgram = [] { QuitProgram(); };
}

}  // namespace zorbles
