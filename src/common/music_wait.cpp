#include "common/input.h"
#include "platform/sound.h"

namespace zorbles {

void WaitMusicDone() {
  while (kit::NotesWaiting() != 0) {
  }
}

}  // namespace zorbles
