/*
 * Puts a picture on the screen by drawing it on the hidden page and copying the finished page
 * over, so its drawing is not seen. The beep and the plain wait hold up the caller until they are
 * over.
 */
#include "shell/pictures.h"

#include <cmath>

#include "common/game_state.h"
#include "common/input.h"
#include "common/random.h"
#include "platform/kit/clock.h"
#include "platform/kit/kit.h"
#include "platform/music/sound.h"

namespace zorbles {

std::int16_t ShowPicture(const std::string& file) {
  const int visual = kit::GetVisualPage();
  const int hidden = kit::GetHiddenPage();
  kit::SetActivePage(hidden);
  kit::MoveTo(0, 0);
  // A failed load returns before the copy, so the visible page keeps its content.
  if (kit::ShowPcx(file, 0) != 0) return G().FALSE;
  kit::CopyPage(hidden, visual);
  kit::SetActivePage(visual);
  return G().TRUE;
}

std::int16_t ShowLogo() {
  const std::string name = RandomFraction() < 0.5f ? "pemlogo.pcx" : "pemblue.pcx";
  const std::int16_t ok = ShowPicture(name);
  // A logo that could not be shown is reported to the caller at once, without the wait.
  if (ok != G().FALSE) WaitClickOrKey(60);
  return ok;
}

void Beep(double frequency, double ticks) {
  if (G().soundOn == G().FALSE) return;
  kit::PlayTone(static_cast<int>(std::lround(frequency)), ticks);
  kit::PlayTone(0, 0.1);
  WaitMusicDone();
}

void WaitSeconds(double seconds) {
  const double start = kit::SecondsSinceMidnight();
  // Only elapsed time ends this loop; a click or key does not shorten it.
  while (SecondsSince(start) < seconds) {
  }
}

}  // namespace zorbles
