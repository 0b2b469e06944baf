/*
 * Shows the intro pictures in list order, each until a click, a key or 300 seconds, and separately
 * one random winner picture with a label drawn over it. Both work on the visible page.
 */
#include "shell/opening.h"

#include <cstring>

#include "common/game_state.h"
#include "common/input.h"
#include "common/random.h"
#include "platform/kit.h"
#include "shell/picture_lists.h"
#include "shell/pictures.h"
#include "shell/pointer.h"

namespace zorbles {

void LabelText(const char* text, int textColour, int boxColour, int x, int y) {
  const int length = static_cast<int>(std::strlen(text));
  kit::SetColor(boxColour);
  // The box reaches 6 pixels left of the text and is filled first, so the text lands on top. For
  // the 18 characters of "The last winner..." at x = 10 it spans 4 to 149.
  kit::FillRect(x - 6, x + 8 * (length - 1) + 3, y - 2, y + 4);
  kit::SetTextCell(kit::PixelToRow(y), kit::PixelToColumn(x));
  kit::SetColor(textColour);
  kit::DrawText(text, length);
}

void ShowIntro() {
  HidePointer();
  kit::SetActivePage(kit::GetVisualPage());
  const PictureList& intro = Lists().intro;
  const int n = ListCount(intro);
  for (int i = 1; i <= n; ++i) {
    ShowPicture(intro[i]);
    WaitClickOrKey(300);
  }
}

void ShowLastWinner() {
  HidePointer();
  kit::SetActivePage(kit::GetVisualPage());
  kit::MoveTo(0, 0);
  const PictureList& winner = Lists().winner;
  const int n = ListCount(winner);
  if (n < 1) return;
  const int k = RandomBetween(1, static_cast<std::int16_t>(n));
  // Without a picture there is neither label nor wait.
  if (kit::ShowPcx(winner[k], 0) != 0) return;
  LabelText("The last winner...", 15, 1, 10, 10);
  WaitClickOrKey(300);
}

}  // namespace zorbles
