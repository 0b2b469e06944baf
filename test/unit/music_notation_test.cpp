// The music notation: pitches, durations, articulation, the odd commands and what is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "music_fixture.h"
#include "platform/music/music_parser.h"
#include "platform/music/music_pitch.h"
#include "platform/kit/runtime_error.h"
#include "platform/music/sound.h"

namespace {

using kit::ToneEntry;

// Runs the parser alone, with no speaker or clock, and collects what it hands to the callback.
std::vector<ToneEntry> Read(const std::string& tune, std::vector<int> refs = {}) {
  // Fresh settings for each call keep the tunes independent. A tune that sets nothing gets tempo
  // 120, length 4 and normal articulation, so a plain note is 200 units.
  kit::MusicSettings settings;
  std::vector<ToneEntry> entries;
  kit::ReadTune(tune, refs, settings, [&](const ToneEntry& e) { entries.push_back(e); });
  return entries;
}

// Gives the number of the runtime error the tune raises, or 0 when it is read to its end. An
// exception of another type is not caught and fails the test.
int ErrorOf(const std::string& tune, std::vector<int> refs = {}) {
  try {
    Read(tune, refs);
  } catch (const kit::RuntimeError& error) {
    return error.number();
  }
  return 0;
}

// A pitch is its octave 6 value halved once for each octave below, then rounded with halves going
// up. C of octave 4 is 4186 / 4 = 1046.5, so 1047.
TEST(MusicPitch, OctaveSixDividedDownToTheNearestHzHalvesUp) {
  struct Row {
    int octave, semitone, hz;
  } rows[] = {
      {0, 0, 65},   {2, 0, 262},  {4, 0, 1047},  {6, 0, 4186},  // C of each even octave; O2 C is middle C
      {2, 9, 440},  {0, 11, 123}, {6, 11, 7902},                // A above middle C; lowest and highest B
      {4, 4, 1319}, {3, 5, 699},                                // 1318.5 and 698.5 go up
      {1, 1, 139},  {5, 3, 2489},
  };
  // NoteFrequency counts from 0, while N in a tune counts from 1 because N0 is a rest. A above
  // middle C is 2 * 12 + 9 = 33 here and would be N34 in a tune.
  for (const Row& r : rows)
    EXPECT_EQ(kit::NoteFrequency(r.octave * 12 + r.semitone), r.hz) << "octave " << r.octave << " note " << r.semitone;
}

// N25 is index 24, which is octave 2 and semitone 0, so 262 Hz. It stays 262 after O6, and N84 is
// index 83, the B of octave 6.
TEST(MusicPitch, NoteNumbersCountFromCOfOctaveZeroAndIgnoreTheOctave) {
  EXPECT_EQ(Read("ml n1 n25 n84 o6 n25"),
            (std::vector<ToneEntry>{{65, 200, true}, {262, 200, true}, {7902, 200, true}, {262, 200, true}}));
  // N leaves the octave as it was: C here is still octave 4.
  EXPECT_EQ(Read("ml o4 n1 c"), (std::vector<ToneEntry>{{65, 200, true}, {1047, 200, true}}));
}

// An accidental may carry a note into the next octave: C flat of octave 3 is the B below it, 494
// Hz. The steps < and > stay put at the ends of the range without an error, whereas O7 is refused.
TEST(MusicPitch, SharpsFlatsAndOctaveSteps) {
  struct Row {
    const char* tune;
    int hz;
  } rows[] = {
      {"o3c#", 554}, {"o3c+", 554}, {"o3d-", 554},   // three ways to one pitch
      {"o3c-", 494}, {"o3b#", 1047},                 // across the octave line
      {"o3>c", 1047}, {"o3<c", 262}, {"o6>c", 4186}, {"o0<c", 65},  // steps stop at 0 and 6
  };
  // The at(0) throws if a tune gives no entry, so such a row fails instead of reading past the
  // end.
  for (const Row& r : rows) EXPECT_EQ(Read(std::string("ml") + r.tune).at(0).frequency, r.hz) << r.tune;
}

// Each dot adds half of what was added before, cut to a whole number. With 5 units and three dots
// that is 5 + 2 + 1 + 0 = 8. Since the halves reach 0, a thousand dots add no more than the first
// eleven.
TEST(MusicDuration, WholeUnitsOfTempoAndLengthDotsAddingHalves) {
  struct Row {
    int tempo, length, dots, units;
  } rows[] = {
      {120, 4, 0, 200}, {255, 64, 0, 5},  {200, 8, 0, 60}, {200, 2, 1, 360},
      {120, 4, 2, 350}, {255, 64, 3, 8},  {32, 1, 0, 3000},
      {32, 1, 1000, 5993},  // 3000 + 1500 + 750 + 375 + 187 + 93 + 46 + 23 + 11 + 5 + 2 + 1
  };
  for (const Row& r : rows) EXPECT_EQ(kit::NoteUnits(r.tempo, r.length, r.dots), r.units);
}

// Legato sounds the whole note, normal seven eighths and staccato three quarters. Sound and rest
// are cut down separately, so together they can fall short of the note: 5 units give 4 of sound
// and 0 of rest.
TEST(MusicDuration, ArticulationSplitsANoteIntoSoundAndAnUncountedRest) {
  EXPECT_EQ(Read("o2 ml c"), (std::vector<ToneEntry>{{262, 200, true}}));
  EXPECT_EQ(Read("o2 mn c"), (std::vector<ToneEntry>{{262, 175, true}, {0, 25, false}}));
  EXPECT_EQ(Read("o2 ms c"), (std::vector<ToneEntry>{{262, 150, true}, {0, 50, false}}));
  // Normal at tempo 255 and length 64: the rest comes to 0 units and is left out.
  EXPECT_EQ(Read("t255 l64 o2 c"), (std::vector<ToneEntry>{{262, 4, true}}));
  // A dotted half at tempo 200 is 360 units: 315 sound and 45 rest.
  EXPECT_EQ(Read("t200 o2 g2."), (std::vector<ToneEntry>{{392, 315, true}, {0, 45, false}}));
}

// Staccato is set in two of these tunes and has no effect on silence. P4. is 200 + 100 = 300 units
// in one counted entry, and N0 takes the length set by L, here a half note of 400.
TEST(MusicDuration, PausesAndRestNotesAreWholeAndCounted) {
  EXPECT_EQ(Read("t200 p8"), (std::vector<ToneEntry>{{0, 60, true}}));
  EXPECT_EQ(Read("ms p4."), (std::vector<ToneEntry>{{0, 300, true}}));
  EXPECT_EQ(Read("ms l2 n0"), (std::vector<ToneEntry>{{0, 400, true}}));
}

// C8 halves the quarter note to 100 units for itself, and the plain C after it is back to 200.
TEST(MusicDuration, ANotesOwnLengthAppliesToItAlone) {
  EXPECT_EQ(Read("ml o2 c8 c"), (std::vector<ToneEntry>{{262, 100, true}, {262, 200, true}}));
}

// Blanks are skipped even between the digits of a number, so "1 5 0" is read as tempo 150.
TEST(MusicNotation, CaseBlanksAndTabsDoNotMatter) {
  EXPECT_EQ(Read("M L\tt 1 5 0 O 3 c # 8 ."), Read("mlt150o3c#8."));
  EXPECT_EQ(Read("MLO3CDE"), Read("mlo3cde"));
}

TEST(MusicNotation, SettingsChangeAsTheTuneIsRead) {
  // Shared by both tunes below. The second one changes just the two settings it names.
  kit::MusicSettings settings;
  std::vector<ToneEntry> entries;
  kit::ReadTune("mb ms t200 l16 o1", {}, settings, [&](const ToneEntry& e) { entries.push_back(e); });
  // Commands that only change settings must not reach the callback, or silent entries would get
  // into the queue.
  EXPECT_TRUE(entries.empty());
  EXPECT_TRUE(settings.background);
  EXPECT_EQ(settings.articulation, kit::Articulation::kStaccato);
  EXPECT_EQ(settings.tempo, 200);
  EXPECT_EQ(settings.length, 16);
  EXPECT_EQ(settings.octave, 1);
  kit::ReadTune("mf ml", {}, settings, [&](const ToneEntry& e) { entries.push_back(e); });
  EXPECT_FALSE(settings.background);
  EXPECT_EQ(settings.articulation, kit::Articulation::kLegato);
}

// O takes 1, so the C is 131 Hz. The first N takes 25, which is 262 Hz, and the second takes 0, a
// counted rest of a full quarter note.
TEST(MusicNotation, EachEqualsSignTakesTheNextReference) {
  EXPECT_EQ(Read("ml o= c n= n=", {1, 25, 0}), (std::vector<ToneEntry>{{131, 200, true}, {262, 200, true}, {0, 200, true}}));
}

// Both ends of each range stand in one tune, so a limit that is one too tight makes the whole tune
// fail. The next test holds the values just outside.
TEST(MusicNotation, ExtremesOfEveryRangeAreAccepted) {
  EXPECT_EQ(ErrorOf("l1 l64 o0 o6 t32 t255 n0 n84 p1 p64 c1 c64 o=", {6}), 0);
}

// The long tempo does not fit in 32 bits and must be refused, not wrapped into range. The last row
// covers text the grammar lacks: a number or mode left out, a second sharp, a dot after N and a
// reference after L.
TEST(MusicNotation, OutOfRangeOrUnreadableTextIsError5) {
  struct Row {
    const char* tune;
    std::vector<int> refs;
  } rows[] = {
      {"l0", {}},  {"l65", {}},  {"o7", {}},  {"t31", {}},  {"t256", {}}, {"n85", {}},
      {"p0", {}},  {"p65", {}},  {"c0", {}},  {"c65", {}},  {"t99999999999", {}},
      {"o=", {7}}, {"o=", {-1}}, {"n=", {85}}, {"n=", {}},  // a reference out of range, or none left
      {"o0c-", {}}, {"o6b#", {}},                           // past the lowest and highest note
      {"l", {}},   {"p", {}},    {"m", {}},   {"mx", {}},   {"x", {}},  {"c##", {}}, {"n1.", {}}, {"l=", {4}},
  };
  for (const Row& r : rows) EXPECT_EQ(ErrorOf(r.tune, r.refs), kit::kIllegalFunctionCall) << r.tune;
}

// ReadTune hands over each note as it reads it and does not check the tune first. C and D are
// therefore out before L0 throws, and the E is never reached.
TEST(MusicNotation, EntriesBeforeAnErrorStayQueued) {
  kit::MusicSettings settings;
  std::vector<ToneEntry> entries;
  EXPECT_THROW(kit::ReadTune("ml o2 c d l0 e", {}, settings, [&](const ToneEntry& e) { entries.push_back(e); }),
               kit::RuntimeError);
  EXPECT_EQ(entries, (std::vector<ToneEntry>{{262, 200, true}, {294, 200, true}}));
}

class ToneTest : public music_testing::MusicTest {};

// Ties go to the even number: 0.25 ticks are 5.5 units and become 6, while 0.75 ticks are 16.5 and
// become 16. Plain rounding up would give 17 for the second.
TEST_F(ToneTest, TicksBecome22UnitsEachRoundedHalfToEven) {
  struct Row {
    double ticks;
    int units;
  } rows[] = {{0.1, 2}, {0.05, 1}, {0.5, 11}, {1, 22}, {0.25, 6}, {0.75, 16}, {65535.9, 1441790}};
  // In the background a tone is queued at once. In the foreground each row would first wait for
  // the tone before it to play out.
  kit::PlayMusic("mb");
  for (const Row& r : rows) {
    // Leaves the entry of this row as the first and sole one, which the size check and the index
    // below count on.
    recorder_.tones.clear();
    kit::PlayTone(440, r.ticks);
    ASSERT_EQ(recorder_.tones.size(), 1u) << r.ticks;
    EXPECT_EQ(recorder_.tones[0].entry, (ToneEntry{440, r.units, true})) << r.ticks;
  }
}

// Frequency may be 0 for silence or 37 to 32767, and duration runs from 0 to just under 65536
// ticks. NaN is false in every comparison, so a check that merely looks for too small or too large
// would let it through.
TEST_F(ToneTest, OutOfRangeFrequencyOrDurationIsError5) {
  struct Row {
    int frequency;
    double ticks;
  } rows[] = {{36, 1},   {1, 1},       {-1, 1}, {32768, 1}, {440, -0.01},
              {440, 65536}, {440, std::numeric_limits<double>::quiet_NaN()}};
  for (const Row& r : rows) {
    try {
      kit::PlayTone(r.frequency, r.ticks);
      // Reached when nothing was thrown. It records the failure and lets the remaining rows run.
      ADD_FAILURE() << r.frequency << " Hz for " << r.ticks << " ticks was accepted";
    } catch (const kit::RuntimeError& error) {
      EXPECT_EQ(error.number(), kit::kIllegalFunctionCall);
    }
  }
  // A refused tone must leave no trace in the queue, not even a silent entry.
  EXPECT_TRUE(recorder_.tones.empty());
  EXPECT_NO_THROW(kit::PlayTone(37, 0.05));
  EXPECT_NO_THROW(kit::PlayTone(32767, 0.05));
  // The speaker is in the foreground here, so a further tone after this one would have to wait
  // about an hour of virtual time.
  EXPECT_NO_THROW(kit::PlayTone(0, 65535.99));
}

// The parser's error must come out of PlayMusic with its number unchanged, after the entries
// already read have gone to the real queue.
TEST_F(ToneTest, PlayMusicErrorsAreError5Too) {
  try {
    kit::PlayMusic("mb c q");
    FAIL() << "accepted";
  } catch (const kit::RuntimeError& error) {
    EXPECT_EQ(error.number(), kit::kIllegalFunctionCall);
  }
  EXPECT_EQ(recorder_.tones.size(), 2u);  // c and its rest went in before the q
}

// Both limits are tried from inside and from outside, so a check that is off by one fails at
// either end.
TEST_F(ToneTest, ThresholdOfTheMusicTrapIs1To32) {
  EXPECT_NO_THROW(kit::SetMusicTrapThreshold(1));
  EXPECT_NO_THROW(kit::SetMusicTrapThreshold(32));
  EXPECT_THROW(kit::SetMusicTrapThreshold(0), kit::RuntimeError);
  EXPECT_THROW(kit::SetMusicTrapThreshold(33), kit::RuntimeError);
}

}  // namespace
