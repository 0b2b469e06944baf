#include "common/input.h"
#include "platform/music/sound.h"

namespace zorbles {

void WaitMusicDone() {
  while (kit::NotesWaiting() != 0) {
  }
}

}  // namespace zorbles
