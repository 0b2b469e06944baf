// Opening and leaving the display mode with its virtual pages and the mouse.
#include <string>

#include "common/game_state.h"
#include "common/input.h"
#include "platform/kit/clock.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/kit.h"
#include "platform/kit/text_screen.h"
#include "game/exits.h"
#include "game/mode_tables.h"
#include "shell/pointer.h"

namespace zorbles {
namespace {

// Prints on the graphics screen and the text screen, so the player sees it in either.
void PrintNotice(const std::string& text) {
  // Page 0 becomes both the drawn and the shown page, so the notice is visible even if drawing was
  // going to a hidden page.
  kit::SetActivePage(0);
  kit::SetVisualPage(0);
  kit::SetColor(15);
  kit::SetTextCell(1, 0);
  kit::DrawText(text, static_cast<int>(text.size()));
  kit::TextPrint("\n" + text + "\n");
}

void WaitKeyOrSeconds(double seconds) {
  const double start = kit::SecondsSinceMidnight();
  while (SecondsSince(start) < seconds)
    if (!kit::InKey().empty()) return;
}

}  // namespace

void InitMouse() {
  GameState& g = G();
  g.cursorShown = g.FALSE;
  g.mouseStatus = static_cast<int16>(kit::MouseInit());
  // A status of 0 or less leaves the earlier button count as it was.
  if (g.mouseStatus > 0) g.mouseButtonCount = g.mouseStatus;
}

std::int16_t AllocPages() {
  GameState& g = G();
  // Virtual pages count from 1, so a virtualPageCount of 0 allocates nothing and still returns
  // TRUE.
  for (int page = 1; page <= g.virtualPageCount; ++page) {
    if (kit::AllocVirtualPage(page) != 0) {
      PrintNotice("Your RAM isn't big enough to run this program!  Sorry!");
      WaitKeyOrSeconds(600);
      return g.FALSE;
    }
  }
  return g.TRUE;
}

std::int16_t FreePages() {
  for (int page = 1; page <= G().virtualPageCount; ++page) kit::FreeVirtualPage(page);
  return G().TRUE;
}

std::int16_t OpenVideoMode(int mode) {
  FreePages();
  // A mode of 0 or less keeps the present display mode, but the mouse and the pages are still set
  // up anew.
  if (mode > 0) kit::SetVideoMode(mode);
  InitMouse();
  return AllocPages();
}

void SwitchVideoMode(int mode) {
  GameState& g = G();
  HidePointer();
  g.videoMode = static_cast<int16>(mode);
  g.virtualPageCount = 0;
  // Takes no argument, so videoMode has to be stored before this call.
  LookUpModeInfo();
  OpenVideoMode(g.videoMode);
}

// Mode 3 is cleared to grey on blue and mode 7 to grey on black; a mode such as 19 is cleared in
// the colours already set.
void TextScreenColours() {
  const int mode = G().videoMode;
  if (mode >= 0 && mode <= 3)
    kit::TextColours(kit::TextColour::kLightGrey, kit::TextColour::kBlue);
  else if (mode == 7)
    kit::TextColours(kit::TextColour::kLightGrey, kit::TextColour::kBlack);
  kit::TextClear();
}

}  // namespace zorbles
