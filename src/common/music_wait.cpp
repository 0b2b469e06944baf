/*
 * Forwards the music wait to the kit's WaitNotesStarted call.
 */
#include "common/input.h"
#include "platform/music/sound.h"

namespace zorbles {

void WaitMusicDone() { kit::WaitNotesStarted(); }

}  // namespace zorbles
