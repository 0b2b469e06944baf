#pragma once
// The pitches of the music notation: 84 notes, C of octave 0 to B of octave 6.

namespace kit {

inline constexpr int kNotesPerOctave = 12;
inline constexpr int kTopOctave = 6;
inline constexpr int kNoteCount = (kTopOctave + 1) * kNotesPerOctave;

// Frequency in Hz of note `index` = octave * 12 + semitone (0 C, 1 C#, ... 11 B), 0 <= index < 84:
// the octave-6 pitch divided by 2^(6 - octave), to the nearest Hz with halves upward.
int NoteFrequency(int index);

}  // namespace kit
