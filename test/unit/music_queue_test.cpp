// The speaker's queue on the platform's clock: timing, counting, the music trap and the waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music_fixture.h"
#include "platform/kit/events.h"
#include "platform/music/music_timing.h"
#include "platform/music/sound.h"

namespace {

using kit::MicrosToCounts;
using music_testing::CountsToMicros;

// Counts of the 1193182 Hz clock in one period, about 1.7 ms. A unit lasts one and a half periods,
// and an entry is cut down to whole periods: 45 units are 67.5 periods, so 67.
constexpr std::int64_t kPeriod = 2048;
// A wait notices what it waits for at its next poll: one idle turn of the virtual host later.
constexpr std::int64_t kPollMicros = 1000 + 20;

class MusicQueueTest : public music_testing::MusicTest {};

TEST_F(MusicQueueTest, EntriesFollowOneAnotherForWholePeriodsOfTheirUnits) {
  // Taken before the call because reading the tune may itself use a little virtual time. The first
  // start may lie up to 100 microseconds later.
  const std::int64_t before = MicrosToCounts(Now());
  kit::PlayMusic("mbmnt200o2l8ccccg2.p8");
  const auto& tones = recorder_.tones;
  // Five notes with a rest each, and the pause. It is an assertion because the checks below index
  // up to entry 9.
  ASSERT_EQ(tones.size(), 11u);
  EXPECT_GE(tones[0].start, before);
  EXPECT_LT(tones[0].start, before + MicrosToCounts(100));
  EXPECT_EQ(tones[0].length, 78 * kPeriod);   // 52 units
  EXPECT_EQ(tones[1].length, 10 * kPeriod);   // 7 units: 10.5 periods, cut to 10
  EXPECT_EQ(tones[8].length, 472 * kPeriod);  // 315 units
  EXPECT_EQ(tones[9].length, 67 * kPeriod);   // 45 units
  // Each start is the previous start plus the length already cut to periods, so the entries leave
  // neither gap nor overlap and the cut fractions are not made up later.
  for (std::size_t i = 1; i < tones.size(); ++i) EXPECT_EQ(tones[i].start, tones[i - 1].start + tones[i - 1].length);
}

TEST_F(MusicQueueTest, AnEntryQueuedAfterSilenceStartsWhenQueued) {
  kit::PlayMusic("mbc");
  RunUntilPlayedOut();
  // Leaves 50 ms of silence. If the queue simply went on from the end of its last entry, the new
  // note would start that much too early and fail the check against queuedAt.
  RunUntil(Now() + 50'000);
  const std::int64_t queuedAt = MicrosToCounts(Now());
  kit::PlayMusic("d");
  // Two notes with a rest each, so entry 2 is the D. The second tune needs no MB, since the
  // background setting holds from the first.
  ASSERT_EQ(recorder_.tones.size(), 4u);
  EXPECT_GE(recorder_.tones[2].start, queuedAt);
  EXPECT_LT(recorder_.tones[2].start, queuedAt + MicrosToCounts(100));
  EXPECT_EQ(recorder_.tones[2].start, recorder_.tones[2].queuedAt);
}

TEST_F(MusicQueueTest, NotesWaitingIsZeroWhileTheLastNoteSounds) {
  kit::PlayMusic("mbmlo2cd");
  const kit::ScheduledTone d = recorder_.tones.at(1);
  EXPECT_EQ(queue().NotesWaiting(), 1);  // c sounds at once and no longer counts
  // CountsToMicros rounds up, so one microsecond less is still before the D starts. That pins the
  // change of the count to the exact microsecond.
  queue().Advance(CountsToMicros(d.start) - 1);
  EXPECT_EQ(queue().NotesWaiting(), 1);
  queue().Advance(CountsToMicros(d.start));
  EXPECT_EQ(queue().NotesWaiting(), 0);
  // No notes waiting does not mean silence: the last one is still sounding, and PlayedOut turns
  // true when its length is over.
  EXPECT_FALSE(queue().PlayedOut(CountsToMicros(d.start)));
  EXPECT_TRUE(queue().PlayedOut(CountsToMicros(d.start + d.length)));
}

TEST_F(MusicQueueTest, AWaitForNoNotesEndsAsTheLastNoteStarts) {
  kit::PlayMusic("mbmlo2cde");
  const kit::ScheduledTone e = recorder_.tones.at(2);
  // The body can be empty because kit::NotesWaiting lets virtual time pass on each call. The
  // queue's own NotesWaiting just reads the count, and a loop on it would never end.
  while (kit::NotesWaiting() != 0) {
  }
  EXPECT_GE(Now(), CountsToMicros(e.start));
  EXPECT_LT(Now(), CountsToMicros(e.start) + kPollMicros);
  EXPECT_FALSE(queue().PlayedOut(Now()));
}

struct TrapCase {
  int threshold;
  const char* tune;
  // Indexes into the counted notes alone. The test drops the rests before it looks a note up, so
  // the numbers are the same for legato and normal tunes.
  std::vector<std::size_t> firingNotes;  // the counted entries whose start raises the trap
};

void PrintTo(const TrapCase& c, std::ostream* out) { *out << "threshold " << c.threshold << ", " << c.tune; }

class MusicTrapTest : public music_testing::MusicTest, public testing::WithParamInterface<TrapCase> {};

// The trap goes off at the moment the count passes from the threshold to one below it, not for as
// long as it stays low. The handler notes its time, and each time must match the start of the note
// that caused it.
TEST_P(MusicTrapTest, FiresWhenTheCountFallsBelowTheThreshold) {
  std::vector<std::int64_t> firedAt;
  kit::InstallTrap(kit::Trap::kMusic, [&] { firedAt.push_back(MicrosToCounts(Now())); });
  kit::TrapOn(kit::Trap::kMusic);
  // Set before the tune is queued, because the first note starts at once and may already be the
  // one that fires.
  kit::SetMusicTrapThreshold(GetParam().threshold);
  kit::PlayMusic(GetParam().tune);
  RunUntilPlayedOut();
  std::vector<kit::ScheduledTone> notes;
  for (const auto& tone : recorder_.tones)
    if (tone.entry.counted) notes.push_back(tone);
  // Must stop the test on a mismatch, since the loop below uses one index for both lists.
  ASSERT_EQ(firedAt.size(), GetParam().firingNotes.size());
  for (std::size_t k = 0; k < firedAt.size(); ++k) {
    const std::int64_t start = notes.at(GetParam().firingNotes[k]).start;
    EXPECT_GE(firedAt[k], start) << k;
    EXPECT_LT(firedAt[k], start + MicrosToCounts(kPollMicros)) << k;
  }
}

// When note i of n starts, n - 1 - i notes are left waiting. With 16 notes and threshold 8 that is
// 7 at index 8, and with 5 notes and threshold 3 it is 2 at index 2. Each is the first start below
// the threshold.
INSTANTIATE_TEST_SUITE_P(Thresholds, MusicTrapTest,
                         testing::Values(TrapCase{8, "mbmlt255l16o2cdcdcdcdcdcdcdcd", {8}},
                                         // into an empty queue the first note passes from 1 to 0 too
                                         TrapCase{1, "mbmlo2cdefg", {0, 4}},
                                         TrapCase{3, "mbmlo2cdefg", {2}},
                                         // the rests between the notes do not count
                                         TrapCase{3, "mbmnl64o2cdefg", {2}}));

TEST_F(MusicQueueTest, ARefillOf16NotesArmsTheNextFiring) {
  std::vector<int> waitingAtFiring;
  std::vector<std::int64_t> firedAt;
  // The 17 calls the game makes for a refill: one for the settings, then sixteen single notes.
  auto refill = [] {
    kit::PlayMusic("mbmlt255l16");
    for (int i = 0; i < 8; ++i) {
      kit::PlayMusic("n=", 5);
      kit::PlayMusic("n=", 6);
    }
  };
  kit::InstallTrap(kit::Trap::kMusic, [&] {
    // Read before the refill, which would lift the count by 16 and hide the value that set off the
    // trap.
    waitingAtFiring.push_back(queue().NotesWaiting());
    firedAt.push_back(MicrosToCounts(Now()));
    refill();
  });
  // No threshold is set in this test. The sevens expected below show that 8 is in force.
  refill();
  kit::TrapOn(kit::Trap::kMusic);
  while (firedAt.size() < 4) kit::PollBoundary();
  EXPECT_EQ(waitingAtFiring, (std::vector<int>{7, 7, 7, 7}));
  // The 9th note starts with 8 waiting; each refill brings the count back to 23, 16 starts from 8.
  for (std::size_t k = 0; k < firedAt.size(); ++k) {
    const std::int64_t start = recorder_.tones.at(8 + 16 * k).start;
    EXPECT_GE(firedAt[k], start) << k;
    EXPECT_LT(firedAt[k], start + MicrosToCounts(kPollMicros)) << k;
  }
}

TEST_F(MusicQueueTest, AFullQueueWaitsForRoomAndDeliversEventsMeanwhile) {
  int ticks = 0;
  kit::InstallTrap(kit::Trap::kTimer, [&] { ++ticks; });
  kit::TrapOn(kit::Trap::kTimer);
  // Whole notes at tempo 32: 3000 units, about 7.7 s each. The first sounds, 38 wait, the 40th waits.
  kit::PlayMusic("mbmlt32l1o2" + std::string(40, 'c'));
  // All 40 are in, so PlayMusic did not return until the last one had found room, which came when
  // the second note started.
  ASSERT_EQ(recorder_.tones.size(), 40u);
  const std::int64_t second = CountsToMicros(recorder_.tones[1].start);
  EXPECT_GE(Now(), second);
  EXPECT_LT(Now(), second + kPollMicros);
  EXPECT_GE(recorder_.tones[39].queuedAt, recorder_.tones[1].start);
  // Of the 40 notes the first has ended and the second sounds, which leaves 38.
  EXPECT_EQ(queue().NotesWaiting(), 38);
  // The wait lasts about 7.7 s of virtual time, and the timer handler ran during it. Had the wait
  // not polled for events, this would be 0.
  EXPECT_EQ(ticks, 7);
}

// PlayMusic in the foreground comes back after the closing rest, not after the last sound, so the
// end is taken from entry 1 and not from entry 0.
TEST_F(MusicQueueTest, ForegroundMusicReturnsWhenPlayedOutAndDeliversEventsMeanwhile) {
  int ticks = 0;
  kit::InstallTrap(kit::Trap::kTimer, [&] { ++ticks; });
  kit::TrapOn(kit::Trap::kTimer);
  kit::PlayMusic("t32l1o2c");  // foreground from the start: 2625 units sound and a rest of 375
  ASSERT_EQ(recorder_.tones.size(), 2u);
  const std::int64_t end = CountsToMicros(recorder_.tones[1].start + recorder_.tones[1].length);
  EXPECT_GE(Now(), end);
  EXPECT_LT(Now(), end + kPollMicros);
  EXPECT_EQ(ticks, 7);
}

TEST_F(MusicQueueTest, ForegroundToneWaitsForThePlayOutThenReturnsOnceQueued) {
  kit::PlayMusic("mbo2l8c");
  const std::int64_t before = Now();
  kit::PlayMusic("mf");  // settings only: at once, even into foreground with music playing
  EXPECT_LT(Now() - before, 100);
  // The switch to the foreground above did not wait, so the wait falls here: first the C and its
  // rest play out, then the tone is queued and the call returns while it sounds.
  kit::PlayTone(440, 1);
  ASSERT_EQ(recorder_.tones.size(), 3u);
  const std::int64_t end = CountsToMicros(recorder_.tones[1].start + recorder_.tones[1].length);
  EXPECT_GE(Now(), end);
  EXPECT_LT(Now(), end + kPollMicros);
  EXPECT_EQ(recorder_.tones[2].start, recorder_.tones[2].queuedAt);
  EXPECT_FALSE(queue().PlayedOut(Now()));  // the tone sounds behind the program
}

TEST_F(MusicQueueTest, SettingsOnlyTunesAndZeroLengthTonesQueueNothingAndNeverWait) {
  // A whole note of about two seconds, so that there is something to wait for. Without it the
  // limit of 100 microseconds below would prove nothing.
  kit::PlayMusic("mbl1c");
  kit::PlayMusic("mf");
  const std::int64_t before = Now();
  kit::PlayMusic("o3");
  kit::PlayMusic("t200 l8 ms");
  // 0.01 ticks are 0.22 units, which round to 0. Such a tone gives no entry and skips the
  // foreground wait too.
  kit::PlayTone(440, 0.01);
  kit::PlayTone(0, 0.01);
  EXPECT_LT(Now() - before, 100);
  EXPECT_EQ(recorder_.tones.size(), 2u);  // the whole note and its rest
}

// The trace puts each reference's value after its equals sign. A tone is traced even when it is
// too short to be queued, as the last one is.
TEST_F(MusicQueueTest, TraceShowsEachTuneWithItsReferencesAndEachTone) {
  kit::PlayMusic("mbmnt255l16n=", 18);
  kit::PlayMusic("o=", 2);
  kit::PlayTone(222, 0.1);
  kit::PlayTone(66, 0.01);
  const std::string text = trace();
  EXPECT_NE(text.find(" music \"mbmnt255l16n=18\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" music \"o=2\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" tone 222 0.1\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" tone 66 0.01\n"), std::string::npos) << text;
}

}  // namespace
