// Every tune and tone the game sends, as it sends them, against the queue entries they must make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music_fixture.h"
#include "platform/music/sound.h"

namespace {

using kit::ToneEntry;

// One call of the game: a tune (with its references) or a tone.
struct Call {
  // Stays empty for a tone. What tells the two kinds of call apart is ticks, not an empty tune.
  std::string tune;
  // Values for the equals signs in the tune, used up from left to right.
  std::vector<int> refs;
  int frequency = 0;
  double ticks = -1;  // a tone when not negative
};
// Leaves ticks at its default of -1, which is what sends the call to PlayMusic in the test body.
Call Music(std::string tune, std::vector<int> refs = {}) { return {std::move(tune), std::move(refs)}; }
// The braces fill Call by position, so a change in the order of its fields must be made here too.
Call Tone(int frequency, double ticks) { return {"", {}, frequency, ticks}; }

// Counted notes of one length.
std::vector<ToneEntry> Notes(int units, std::vector<int> frequencies) {
  std::vector<ToneEntry> entries;
  for (const int f : frequencies) entries.push_back({f, units, true});
  return entries;
}
// Notes each followed by an uncounted rest, as normal articulation makes them.
std::vector<ToneEntry> NotesWithRests(int units, int rest, std::vector<int> frequencies) {
  std::vector<ToneEntry> entries;
  for (const int f : frequencies) {
    // The true marks a note that NotesWaiting counts. The rest after it is queued as an entry of
    // its own but marked false.
    entries.push_back({f, units, true});
    entries.push_back({0, rest, false});
  }
  return entries;
}
std::vector<ToneEntry> Join(std::vector<std::vector<ToneEntry>> parts) {
  std::vector<ToneEntry> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
// Takes the first list by value and appends to that copy, so the caller's list is unchanged. The
// calls of next run after those of first.
std::vector<Call> Then(std::vector<Call> first, const std::vector<Call>& next) {
  first.insert(first.end(), next.begin(), next.end());
  return first;
}
std::vector<Call> Repeat(int times, std::vector<Call> calls) {
  std::vector<Call> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), calls.begin(), calls.end());
  return all;
}

// The calls run in order on one speaker, so tempo, length and octave set by one call hold for the
// later ones. An empty expected list means the calls change settings and queue nothing.
struct CatalogueCase {
  // Also becomes the end of the test's name, so it must be unique in the table and made of letters
  // and digits.
  const char* name;
  std::vector<Call> calls;
  std::vector<ToneEntry> expected;
};

// googletest finds this by argument lookup and prints the name for a failing row instead of the
// bytes of the struct.
void PrintTo(const CatalogueCase& c, std::ostream* out) { *out << c.name; }

// Octave 3 and octave 2 from C to B, the sharps where the tunes use them.
const std::vector<int> kChromatic3 = {523, 554, 587, 659, 699, 740, 784, 831, 880, 988};
const std::vector<int> kChromatic2 = {262, 277, 294, 330, 349, 370, 392, 415, 440, 494};
// Octave 1, for the demo tune that sets o1 in a call of its own before the notes.
const std::vector<int> kChromatic1 = {131, 139, 147, 165, 175, 185, 196, 208, 220, 247};
const std::vector<int> kScale3Up = {523, 587, 659, 699, 784, 880, 988};

std::vector<CatalogueCase> Cases() {
  std::vector<int> farewell = kChromatic3;
  // The tune ends on C with the octave still at 3, so the last note is the low 523 again and not
  // 1047.
  farewell.push_back(523);
  std::vector<int> summary = kChromatic2;
  summary.insert(summary.end(), {523, 587, 659, 699, 784, 880});
  std::vector<int> confirmed;
  // The tune runs up and down twice and then up once more. The turning notes B and C sound once
  // each, so a later run up starts from D: 7 + 6 + 6 + 6 notes here and 6 more below, 31 in all.
  for (int pass = 0; pass < 2; ++pass) {
    confirmed.insert(confirmed.end(), kScale3Up.begin() + (pass ? 1 : 0), kScale3Up.end());
    confirmed.insert(confirmed.end(), {880, 784, 699, 659, 587, 523});
  }
  confirmed.insert(confirmed.end(), kScale3Up.begin() + 1, kScale3Up.end());
  std::vector<int> trill1, trill2;
  // Eight pairs make the 16 notes of a refill. N5 and N6 are E and F of octave 0 whatever O was
  // set before, hence 82 and 87 Hz.
  for (int i = 0; i < 8; ++i) trill1.insert(trill1.end(), {82, 87}), trill2.insert(trill2.end(), {1568, 1661});

  // Units are cut down to whole numbers at each step. At tempo 255 and length 16 a note has 23
  // units. Legato keeps all 23, while normal articulation sounds 20 (seven eighths are 20.125) and
  // rests 2 (one eighth is 2.875). At length 64 the 5 units give 4 and no rest entry. A tone has
  // 22 units to the tick: 0.1 gives 2.2 and so 2, 0.5 gives 11, and 0.01 gives 0.22, which rounds
  // to nothing, so the blip row expects a single entry.
  return {
      {"OpeningEndsInForeground", {Music("mf")}, {}},
      {"FarewellJingle", {Music("MBMLT255L64O3CC#DEFF#GG#ABC")}, Notes(5, farewell)},
      {"RunSummary", {Music("MBMNT255L64o2cc#deff#gg#abo3cdefga")}, Notes(4, summary)},
      {"FirstRefill",
       Then({Music("o=", {2}), Music("mbmlt255l16")}, Repeat(8, {Music("n=", {5}), Music("n=", {6})})),
       Notes(23, trill1)},
      {"LaterRefill",
       Then({Music("o=", {4}), Music("mbmlt255l32")}, Repeat(8, {Music("n=", {56}), Music("n=", {57})})),
       Notes(11, trill2)},
      {"TimerTickG", {Music("mbmlt200l8o2"), Music("g")}, Notes(60, {392})},
      {"TimerTickCBelow16", {Music("mbmlt200l8o2"), Music("o3"), Music("c")}, Notes(60, {523})},
      {"TimerTickAtFifty",
       {Music("mbmlt200l8o2"), Music("t255l64o3bag#gfedc#c")},
       Notes(5, {988, 880, 831, 784, 699, 659, 587, 554, 523})},
      {"PointScored", {Music("MBMNT255L64O3CGCGCGCG")}, Notes(4, {523, 784, 523, 784, 523, 784, 523, 784})},
      {"NameConfirmed", {Music("mbmlt255o3l64cdefgabagfedcdefgabagfedcdefgab")}, Notes(5, confirmed)},
      {"FirstCharacterTyped",
       {Music("mbmnt255l16n=", {18}), Music("mbmnt255l32n=", {36})},
       {{175, 20, true}, {0, 2, false}, {494, 9, true}, {0, 1, false}}},
      {"FifteenthCharacterTyped",
       {Music("mbmnt255l16n=", {32}), Music("mbmnt255l32n=", {64})},
       {{392, 20, true}, {0, 2, false}, {2489, 9, true}, {0, 1, false}}},
      {"BeepSoundOn", {Tone(1000, 0.1), Tone(0, 0.1)}, {{1000, 2, true}, {0, 2, true}}},
      {"BeepNameEntry", {Tone(222, 0.1), Tone(0, 0.1)}, {{222, 2, true}, {0, 2, true}}},
      {"VortexTestsStart", {Music("mbmlt255l64o2")}, {}},
      {"VortexDemoRun", {Music("o1"), Music("mbmlt255l64cc#deff#gg#ab")}, Notes(5, kChromatic1)},
      {"TorpedoLaunched", {Music("mbmlt255l64o4gfedc")}, Notes(5, {1568, 1397, 1319, 1175, 1047})},
      {"TorpedoStep", {Tone(100 + 50, 0.1), Tone(0, 0.1)}, {{150, 2, true}, {0, 2, true}}},
      {"FrontierBackgroundTune",
       {Music("o2"), Music("mbmlt255l64mbmlt255l64mbmlt255l64cc#deff#gg#ab")},
       Notes(5, kChromatic2)},
      {"FrontierPodAndBeam",
       {Tone(47, 0.05), Tone(980, 0.05), Tone(0, 0.05), Tone(240, 0.1), Tone(0, 0.05)},
       {{47, 1, true}, {980, 1, true}, {0, 1, true}, {240, 2, true}, {0, 1, true}}},
      {"PuzzleSolved",
       {Music("mbmnt200o2l8ccccg2.p8")},
       Join({NotesWithRests(52, 7, {262, 262, 262, 262}), NotesWithRests(315, 45, {392}), {{0, 60, true}}})},
      {"LightShowClickAndPause", {Tone(66, 0.1), Tone(0, 0.5), Tone(1200, 1)}, {{66, 2, true}, {0, 11, true}, {1200, 22, true}}},
      {"LightShowSiren", {Tone(100, 0.05), Tone(50, 0.05), Tone(110, 0.05), Tone(55, 0.05)}, Notes(1, {100, 50, 110, 55})},
      {"LightShowBlip", {Tone(70, 0.05), Tone(0, 0.01)}, {{70, 1, true}}},
  };
}

class CatalogueTest : public music_testing::MusicTest, public testing::WithParamInterface<CatalogueCase> {};

TEST_P(CatalogueTest, QueuesExactlyTheseEntries) {
  for (const Call& call : GetParam().calls) {
    // Zero counts as a tone as well, since a tune carries -1.
    if (call.ticks >= 0)
      kit::PlayTone(call.frequency, call.ticks);
    else
      kit::PlayMusic(call.tune, call.refs);
  }
  // Compares the whole list, so a surplus rest, a missing entry or a wrong counted flag fails the
  // row just as a wrong pitch does.
  EXPECT_EQ(recorder_.Entries(), GetParam().expected);
}

// Cases() is called while the tests are being registered, before any fixture exists, so it must
// not touch the speaker.
INSTANTIATE_TEST_SUITE_P(Game, CatalogueTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<CatalogueCase>& row) { return row.param.name; });

}  // namespace
