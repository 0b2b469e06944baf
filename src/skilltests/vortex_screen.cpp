/*
 * Draws the vortex backdrop and pods as nested outlines, feeds the music queue and closes the
 * screen. The pointer calls set the shared cursorShown flag together with the real pointer, so the
 * two agree.
 */
#include "skilltests/vortex_screen.h"

#include <cmath>

#include "common/game_state.h"
#include "common/input.h"
#include "common/palette_store.h"
#include "common/random.h"
#include "platform/kit/kit.h"
#include "platform/music/sound.h"

namespace zorbles {

void DrawVortexRings(int centreX, int centreY, int r0, RingShape shape) {
  kit::MoveTo(centreX, centreY);
  int colour = 1;
  int k = 3;
  for (int r = r0; r >= 1; --r) {
    // k counts 2, 1, 0 over the first three rings and stays below 1 afterwards, so each later ring
    // takes the next colour. With r0 99, ring 97 gets colour 2 and ring 1 colour 98.
    if (--k < 1) {
      k = 0;
      kit::SetColor(++colour);
    }
    if (shape == RingShape::kEllipse)
      kit::DrawEllipse(static_cast<int>(std::lrint(1.6 * r)), r);
    else
      kit::DrawCircle(r);
  }
}

void DrawPodDisc(int x, int y, int size, int colour) {
  kit::MoveTo(x, y);
  kit::SetColor(0);
  kit::DrawCircle(size);
  for (int k = size - 1; k >= 0; --k) {
    kit::SetColor(colour);
    kit::DrawCircle(k);
  }
}

void QueueVortexTune(float p1, float p2, float p3, const std::string& run) {
  if (kit::NotesWaiting() >= 8) return;
  if (RandomFraction() < p1) kit::PlayMusic("o1");
  if (RandomFraction() < p2) kit::PlayMusic("o2");
  if (RandomFraction() < p3) kit::PlayMusic("o3");
  kit::PlayMusic(run);
}

void CloseVortexScreen() {
  PointerOff();
  kit::PanScreen(0, 0);
  SavePalette();
  kit::SetColor(0);
  kit::DissolveFill(1);
  kit::WaitTicks(1);
  WaitMusicDone();
}

void PointerOff() {
  G().cursorShown = G().FALSE;
  kit::MouseVisible(0);
}

void PointerOn() {
  G().cursorShown = G().TRUE;
  kit::MouseVisible(1);
}

}  // namespace zorbles
