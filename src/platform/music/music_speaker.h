#pragma once
// The player's one instance: its settings and its queue, for the life of the program.
#include "platform/music/music_parser.h"
#include "platform/music/music_queue.h"

namespace kit {

struct SpeakerState {
  MusicSettings settings;
  ToneQueue queue;
};

SpeakerState& Speaker();

}  // namespace kit
