/*
 * Prints panel text line by line, each call moving one shared position down, so the order of calls
 * is the order on the screen.
 */
#include "shell/panel_text.h"

#include "common/game_state.h"
#include "platform/kit/kit.h"
#include "shell/pointer.h"

namespace zorbles {
namespace {

// The y of the last line printed, or 0 before a panel's first line.
int panelLineY = 0;

}  // namespace

int NextPanelLineY(int previousY, int minY) {
  // With minY = 20 the lines run from 33 to 129; the next would be 137 and goes back to 33.
  int y = previousY < 1 ? minY + 13 : previousY + 8;
  if (y > minY + 109) y = minY + 13;
  return y;
}

void PrintPanelLine(const std::string& text, int xOffset, int restart) {
  const PlayArea& a = G().playArea;
  HidePointer();
  if (restart == kPanelRestart) panelLineY = 0;
  panelLineY = NextPanelLineY(panelLineY, a.minY);
  kit::SetActivePage(0);
  kit::SetColor(15);
  kit::SetTextCell(kit::PixelToRow(panelLineY), kit::PixelToColumn(xOffset + a.minX));
  kit::DrawText(text, static_cast<int>(text.size()));
}

void PrintLine(const std::string& text) { PrintPanelLine(text, kPanelIndent, 0); }

}  // namespace zorbles
