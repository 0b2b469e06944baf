#include "platform/music/music_pitch.h"

#include <array>

namespace kit {
namespace {

// Equal temperament with A at 440 Hz, in the top octave of the notation.
constexpr std::array<int, kNotesPerOctave> kTopOctaveHz = {4186, 4435, 4699, 4978, 5274, 5588,
                                                           5920, 6272, 6645, 7040, 7459, 7902};

}  // namespace

int NoteFrequency(int index) {
  const int shift = kTopOctave - index / kNotesPerOctave;
  return (kTopOctaveHz[static_cast<std::size_t>(index % kNotesPerOctave)] + (1 << shift >> 1)) >> shift;
}

}  // namespace kit
