/*
 * Shows the intro pictures in turn and then one random earlier winner, each until a click, a key
 * or 300 seconds. Picture lists are counted from 1.
 */
#include "game/opening.h"

#include "common/game_state.h"
#include "common/input.h"
#include "common/random.h"
#include "platform/kit/kit.h"
#include "shell/picture_lists.h"
#include "shell/pictures.h"
#include "shell/pointer.h"
#include "shell/status_line.h"

namespace zorbles {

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
  // An empty list must leave here, since RandomBetween(1, 0) is a range it does not accept.
  if (n < 1) return;
  const int k = RandomBetween(1, static_cast<std::int16_t>(n));
  if (kit::ShowPcx(winner[k], 0) != 0) return;
  LabelText("The last winner...", 15, 1, 10, 10);
  WaitClickOrKey(300);
}

}  // namespace zorbles
