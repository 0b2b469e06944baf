/*
 * Plays a short run of notes and waits for it, unless sound is off.
 */
#include "common/game_state.h"
#include "common/input.h"
#include "platform/music/sound.h"
#include "game/exits.h"

namespace zorbles {

void FarewellJingle() {
  if (G().soundOn == G().FALSE) return;
  kit::PlayMusic("MBMLT255L64O3CC#DEFF#GG#ABC");
  WaitMusicDone();
}

}  // namespace zorbles
