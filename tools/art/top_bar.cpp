// "panelm.pcx": the strip across the top of the screen with the quit, help and sound buttons.
#include "canvas.h"
#include "controls.h"
#include "lettering.h"
#include "pictures.h"
#include "platform/kit/kit.h"
#include "game/top_bar_layout.h"

namespace zorbles::art {

void DrawTopBar() {
  const int bottom = top_bar::kBarHeight - 1;
  for (int y = 0; y <= bottom; ++y)
    for (int x = 0; x < top_bar::kBarWidth; ++x) Put(x, y, Dither(Ramp::kMetal, 150 - y * 4, x, y));
  kit::SetColor(Shade(Ramp::kMetal, 14));
  kit::FillRect(0, top_bar::kBarWidth - 1, 0, 0);
  kit::SetColor(Shade(Ramp::kMetal, 2));
  kit::FillRect(0, top_bar::kBarWidth - 1, bottom, bottom);
  for (const top_bar::ButtonRect& b : top_bar::kButtons) DrawBarButton(b.rect, b.button);

  // The game's name on a dark window, with a lamp at each end.
  const kit::Rect window{150, 313, 3, 19};
  Plate(window, Ramp::kMetal, 2, 1);
  for (int y = window.minY + 1; y < window.maxY; ++y)
    for (int x = window.minX + 1; x < window.maxX; ++x) Put(x, y, Dither(Ramp::kViolet, 40 - (y - window.minY) * 2, x, y));
  const int centre = (window.minX + window.maxX + 1) / 2;
  DrawSmallTextShadowed(centre - SmallTextWidth("SPACE ZORBLE") / 2, 3, "SPACE ZORBLE", Shade(Ramp::kGold, 14));
  DrawSmallTextShadowed(centre - SmallTextWidth("SKILL TEST") / 2, 11, "SKILL TEST", Shade(Ramp::kIce, 13));
  for (const int x : {160, 303}) {
    Glow(x, 11, 5, 5, Ramp::kGold, 200);
    DrawBall(x, 11, 2, 2, Ramp::kGold, 8, 15);
  }
  for (const int x : {146, 316}) {
    Rivet(x, 3);
    Rivet(x, 18);
  }
}

}  // namespace zorbles::art
