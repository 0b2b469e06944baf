/*
 * Turns a tune into queue entries in one pass. The reader first strips and upper-cases the text,
 * then takes one command letter at a time; the handler of each command consumes its own arguments
 * by moving the shared position. Settings are changed in place, so they carry over to the next
 * tune, and notes read them as they stand when reached. An error throws from the spot, leaving
 * earlier entries and settings in force.
 */
#include "platform/music/music_parser.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "platform/music/music_pitch.h"
#include "platform/kit/runtime_error.h"

namespace kit {
namespace {

constexpr int kMaxLength = 64;
constexpr int kMinTempo = 32, kMaxTempo = 255;
// Digits beyond this cannot make a valid argument; stopping here keeps long numbers from overflowing.
constexpr int kNumberCap = 1'000'000;

[[noreturn]] void IllegalCall() { throw RuntimeError(kIllegalFunctionCall, "Illegal function call"); }

// Semitone of the letters A..G above C.
constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};

class TuneReader {
 public:
  TuneReader(std::string_view tune, std::span<const int> refs, MusicSettings& settings,
             const std::function<void(const ToneEntry&)>& queue)
      : refs_(refs), settings_(settings), queue_(queue) {
    // Blanks are dropped even inside numbers, so "L1 6" reads as L16.
    for (const char c : tune)
      if (c != ' ' && c != '\t') text_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }

  void Run() {
    while (pos_ < text_.size()) Command(text_[pos_++]);
  }

 private:
  // Expects `pos_` just past `c`. A stray digit or dot that no command consumed arrives here as a
  // command and throws.
  void Command(char c) {
    if (c >= 'A' && c <= 'G') return Note(kLetterSemitone[c - 'A']);
    switch (c) {
      case 'N': {
        // N counts notes from 1 and keeps 0 for a rest: N1 is index 0 and N84 is index 83. It
        // takes no dots, so "N5." queues its note and then throws at the dot.
        const int number = ArgumentOrRef(0, kNoteCount);
        const int units = NoteUnits(settings_.tempo, settings_.length, 0);
        if (number == 0) return Rest(units);
        return Sound(NoteFrequency(number - 1), units);
      }
      case 'P': {
        const int length = Argument(1, kMaxLength);
        return Rest(NoteUnits(settings_.tempo, length, Dots()));
      }
      case 'L': settings_.length = Argument(1, kMaxLength); return;
      case 'O': settings_.octave = ArgumentOrRef(0, kTopOctave); return;
      case 'T': settings_.tempo = Argument(kMinTempo, kMaxTempo); return;
      case 'M': return Mode();
      case '<': settings_.octave = std::max(0, settings_.octave - 1); return;
      case '>': settings_.octave = std::min(kTopOctave, settings_.octave + 1); return;
      default: IllegalCall();
    }
  }

  void Mode() {
    if (pos_ >= text_.size()) IllegalCall();
    switch (text_[pos_++]) {
      case 'B': settings_.background = true; return;
      case 'F': settings_.background = false; return;
      case 'L': settings_.articulation = Articulation::kLegato; return;
      case 'N': settings_.articulation = Articulation::kNormal; return;
      case 'S': settings_.articulation = Articulation::kStaccato; return;
      default: IllegalCall();
    }
  }

  // The accidental comes before the length, and the length before the dots. An accidental may
  // cross an octave: in octave 3, B# is 36 + 12 = 48, the C of octave 4. At the ends it is
  // refused: C- in octave 0 gives -1 and B# in octave 6 gives 84.
  void Note(int semitone) {
    if (Accept('#') || Accept('+'))
      ++semitone;
    else if (Accept('-'))
      --semitone;
    // A missing number falls back to the L setting, while a written one must be 1..64, so "C0"
    // throws.
    const std::optional<int> own = Number();
    if (own && (*own < 1 || *own > kMaxLength)) IllegalCall();
    const int length = own.value_or(settings_.length);
    const int units = NoteUnits(settings_.tempo, length, Dots());
    const int index = settings_.octave * kNotesPerOctave + semitone;
    if (index < 0 || index >= kNoteCount) IllegalCall();
    Sound(NoteFrequency(index), units);
  }

  // Splits a note into sound and an uncounted rest. From 200 units, normal makes 175 and 25,
  // staccato 150 and 50. Very short notes may get no rest: 5 units played normal give 4 and 0, and
  // the empty entry is not queued.
  void Sound(int frequency, int units) {
    int on = units, off = 0;
    switch (settings_.articulation) {
      case Articulation::kLegato: break;
      case Articulation::kNormal: on = 7 * units / 8, off = units / 8; break;
      case Articulation::kStaccato: on = 3 * units / 4, off = units / 4; break;
    }
    queue_({frequency, std::max(on, 1), true});
    if (off > 0) queue_({0, off, false});
  }

  void Rest(int units) { queue_({0, units, true}); }

  bool Accept(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  std::optional<int> Number() {
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) return std::nullopt;
    int value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
      value = std::min(kNumberCap, value * 10 + (text_[pos_++] - '0'));
    return value;
  }

  // An absent number is as illegal as one out of range, so "L" alone throws.
  static int InRange(std::optional<int> value, int lo, int hi) {
    if (!value || *value < lo || *value > hi) IllegalCall();
    return *value;
  }

  int Argument(int lo, int hi) { return InRange(Number(), lo, hi); }

  int ArgumentOrRef(int lo, int hi) {
    // Only O and N come through here; an '=' after L, T or P is no digit and throws.
    if (!Accept('=')) return Argument(lo, hi);
    if (nextRef_ >= refs_.size()) IllegalCall();
    return InRange(refs_[nextRef_++], lo, hi);
  }

  int Dots() {
    int dots = 0;
    while (Accept('.')) ++dots;
    return dots;
  }

  std::string text_;
  std::size_t pos_ = 0;
  std::span<const int> refs_;
  std::size_t nextRef_ = 0;
  MusicSettings& settings_;
  const std::function<void(const ToneEntry&)>& queue_;
};

}  // namespace

// Each dot adds half of what the one before added: tempo 120 and length 4 give 96000 / 480 = 200,
// one dot 300, two dots 350. Once the halves reach 0, further dots add nothing. Tempo and length
// must not be 0.
int NoteUnits(int tempo, int length, int dots) {
  int units = 96000 / (tempo * length);
  for (int added = units; dots > 0 && added > 0; --dots) {
    added /= 2;
    units += added;
  }
  return units;
}

void ReadTune(std::string_view tune, std::span<const int> refs, MusicSettings& settings,
              const std::function<void(const ToneEntry&)>& queue) {
  TuneReader(tune, refs, settings, queue).Run();
}

}  // namespace kit
