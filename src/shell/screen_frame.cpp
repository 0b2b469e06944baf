/*
 * Prepares the screen for a run: a background goes onto the hidden page and is revealed, then the
 * frame and the black play area are drawn over it on page 0. The play area's bounds live in
 * GameState, so SetStandardPlayArea must run before the frame is measured from them.
 * DrawScreenFrame ends with the clip region at the play area.
 */
#include "shell/screen_frame.h"

#include "common/game_state.h"
#include "common/input.h"
#include "common/random.h"
#include "common/reveal.h"
#include "platform/kit/kit.h"
#include "shell/picture_lists.h"
#include "shell/pointer.h"

namespace zorbles {

void DrawScreenFrame() {
  GameState& g = G();
  HidePointer();
  LoadBackground();
  kit::SetActivePage(0);
  HidePointer();
  RevealHiddenPage();
  if (g.speed > 0) WaitClickOrKey(2);

  g.topBarActive = g.FALSE;
  HidePointer();
  SetStandardPlayArea();
  g.statusLabelsDrawn = g.FALSE;

  const PlayArea& a = g.playArea;
  // The frame reaches 4 to 6 pixels beyond the play area, so the clip opens to the full screen
  // until the box is drawn.
  kit::SetClip(0, 319, 0, 199);
  kit::SetColor(8);
  kit::SetBoxDepth(6, 4);
  kit::DrawBox(a.minX - 4, a.maxX + 4, a.minY - 6, a.maxY + 4);
  kit::SetColor(0);
  kit::FillRect(a.minX, a.maxX, a.minY, a.maxY);
  kit::SetClip(a.minX, a.maxX, a.minY, a.maxY);
}

void LoadBackground() {
  HidePointer();
  kit::SetActivePage(kit::GetHiddenPage());
  kit::MoveTo(0, 0);
  // Starts as a failure, so an empty list ends in the same grey fill as a picture that cannot be
  // shown.
  int status = 1;
  const PictureList& back = Lists().back;
  const int n = ListCount(back);
  if (n > 0) {
    const int k = RandomBetween(1, static_cast<std::int16_t>(n));
    status = kit::ShowPcx(back[k], 0);
  }
  if (status != 0) {
    kit::EraseActivePage();
    kit::SetColor(8);
    kit::FillRect(0, 319, 0, 199);
  }
}

void SetStandardPlayArea() {
  PlayArea& a = G().playArea;
  a = {31, 275, 50, 172};
  kit::SetClip(a.minX, a.maxX, a.minY, a.maxY);
}

void ClearPlayArea() {
  const PlayArea& a = G().playArea;
  kit::SetActivePage(0);
  kit::SetColor(0);
  kit::FillRectClipped(a.minX, a.maxX, a.minY, a.maxY);
}

void ShowTopPanel() {
  kit::MoveTo(0, 0);
  kit::ShowPcx("panelm.pcx", 0);
}

}  // namespace zorbles
