/*
 * Keeps the background music going by adding a fresh group of notes per call, with the trill's
 * settings carried over between calls and changed at random.
 */
#include "common/game_state.h"
#include "common/random.h"
#include "platform/music/sound.h"
#include "game/opening.h"
#include "shell/text_util.h"

namespace zorbles {
namespace {

struct Trill {
  int noteA = 0, noteB = 0, octave = 0, length = 0;
};

Trill trill;

}  // namespace

void MusicRefill() {
  if (G().soundOn == G().FALSE) return;
  // Zero marks a value not yet set: the first call with sound on uses notes 5 and 6, octave 2 and
  // length 16, and only later calls draw changes.
  if (trill.noteA < 1) {
    trill.noteA = 5;
    trill.noteB = 6;
  } else if (RandomFraction() < 0.4f) {
    trill.noteA = RandomBetween(1, 56);
    trill.noteB = trill.noteA + 1;
  }
  if (trill.octave < 1)
    trill.octave = 2;
  else if (RandomFraction() < 0.25f)
    trill.octave = RandomBetween(0, 4);
  kit::PlayMusic("o=", trill.octave);
  if (trill.length < 1)
    trill.length = 16;
  else if (RandomFraction() < 0.4f)
    trill.length = 4 * RandomBetween(1, 8);
  kit::PlayMusic("mbmlt255l" + NumText(trill.length));
  for (int i = 0; i < 8; ++i) {
    kit::PlayMusic("n=", trill.noteA);
    kit::PlayMusic("n=", trill.noteB);
  }
}

}  // namespace zorbles
