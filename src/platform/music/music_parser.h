#pragma once
// The music notation: a tune is read left to right into queue entries, changing the player's
// settings as it goes.
#include <functional>
#include <span>
#include <string_view>

namespace kit {

enum class Articulation { kLegato, kNormal, kStaccato };

// The player's settings. They live as long as the program and only tunes change them.
struct MusicSettings {
  bool background = false;
  int tempo = 120;  // quarter notes a minute, 32..255
  int length = 4;   // 1 whole note .. 64 sixty-fourth
  int octave = 4;   // 0..6
  Articulation articulation = Articulation::kNormal;
};

// One entry of the speaker's queue. Notes, pauses and tones count as notes; the short rest that
// normal and staccato articulation put after a note does not.
struct ToneEntry {
  int frequency = 0;  // Hz, 0 for silence
  int units = 0;      // music units, at least 1
  bool counted = true;
  friend bool operator==(const ToneEntry&, const ToneEntry&) = default;
};

// Music units of a note of `length` at `tempo` with that many dots.
int NoteUnits(int tempo, int length, int dots);

// Reads the tune and hands each entry it makes to `queue`, in order; `queue` may wait, and what
// runs meanwhile may change `settings`, which the rest of the tune then follows. Blanks and tabs are
// skipped and letters read in either case. Each '=' after O or N takes its number from the next of
// `refs`. An argument out of range, or text that is not the notation, throws RuntimeError 5 there;
// the entries before it stay queued.
void ReadTune(std::string_view tune, std::span<const int> refs, MusicSettings& settings,
              const std::function<void(const ToneEntry&)>& queue);

}  // namespace kit
