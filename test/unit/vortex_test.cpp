// Test 4: the backdrop, the palette, the pods' life in their slots, the torpedo, and whole runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "common/game_state.h"
#include "common/random.h"
#include "game/function_keys.h"
#include "platform/kit/era_speed.h"
#include "platform/kit/events.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"
#include "skilltests/vortex.h"
#include "skilltests/vortex_play.h"
#include "skilltests/vortex_screen.h"
#include "support/game_fixture.h"

namespace {

using zorbles::G;
namespace vortex = zorbles::vortex;

int Pixel(int x, int y, int page = 0) {
  // Pages are 320 bytes to a row; at() throws if the position lies outside the page.
  return kit::Kit().pages[page]->at(static_cast<std::size_t>(y * 320 + x));
}

// Virtual time in microseconds, so the durations measured below don't depend on the speed of the
// machine.
std::int64_t Now() { return kit::Platform::Get().NowMicros(); }

class VortexTest : public testing_support::GameTest {
 protected:
  // The fixed seed makes the random choices repeatable. The base set-up runs first so that the
  // values set here are the ones that stand.
  void SetUp() override {
    GameTest::SetUp();
    zorbles::SeedRandom(4);
    G().currentTest = 4;
    G().soundOn = G().FALSE;
    G().playArea = {0, 320, 0, 200};
  }
};

TEST_F(VortexTest, RingsKeepTheEntryColourTwiceThenCountDownToTheCentre) {
  struct Case {
    zorbles::RingShape shape;
    int r0;
  };
  for (const Case c : {Case{zorbles::RingShape::kEllipse, 99}, Case{zorbles::RingShape::kCircle, 98}}) {
    kit::SetActivePage(1);
    kit::SetColor(0);
    kit::EraseActivePage();
    // The rings start from the colour current at the call; 200 can't be mistaken for a counted
    // one, as those stay below 99.
    kit::SetColor(200);
    zorbles::DrawVortexRings(160, 100, c.r0, c.shape);
    for (int r = c.r0; r >= 1; --r) {
      const int rx = c.shape == zorbles::RingShape::kEllipse ? static_cast<int>(std::lrint(1.6 * r)) : r;
      // With r0 = 99, rings 99 and 98 have colour 200, ring 97 has 99 - 97 = 2, and ring 1 has 98.
      // An ellipse is 1.6 times as wide, so ring 99 is read 158 pixels right of the centre.
      const int expected = r >= c.r0 - 1 ? 200 : c.r0 - r;
      EXPECT_EQ(Pixel(160 + rx, 100, 1), expected) << "ring " << r << " of " << c.r0;
    }
  }
}

TEST_F(VortexTest, PaletteSetsItsFixedEntriesAndLeavesTheStandardOnesBetween) {
  std::uint8_t before[768];
  kit::ReadPalette(0, 256, before);
  // The palette read before this call is what the entries left alone are compared with.
  vortex::SetVortexPalette();
  std::uint8_t after[768];
  kit::ReadPalette(0, 256, after);
  struct Entry {
    int index, red, green, blue;
  };
  for (const Entry e : {Entry{1, 0, 0, 31}, {2, 0, 31, 0}, {3, 15, 15, 15}, {4, 31, 0, 0}, {5, 31, 0, 31},
                        {6, 0, 31, 31}, {7, 31, 31, 31}, {15, 63, 63, 63}, {255, 63, 63, 63}}) {
    EXPECT_EQ(after[3 * e.index], e.red) << e.index;
    EXPECT_EQ(after[3 * e.index + 1], e.green) << e.index;
    EXPECT_EQ(after[3 * e.index + 2], e.blue) << e.index;
  }
  for (const int kept : {0, 8, 9, 10, 11, 12, 13, 14})
    for (int c = 0; c < 3; ++c) EXPECT_EQ(after[3 * kept + c], before[3 * kept + c]) << kept;
  int changed = 0;
  std::uint8_t again[768];
  vortex::SetVortexPalette();
  kit::ReadPalette(0, 256, again);
  // Entries 16 to 254 hold 239 * 3 = 717 values. Some may come out the same by chance, so 600
  // changes are enough.
  for (int i = 3 * 16; i < 3 * 255; ++i) changed += again[i] != after[i] ? 1 : 0;
  EXPECT_GT(changed, 600) << "the ring colours are drawn anew each time";
}

TEST_F(VortexTest, APodAtSixOrLessIsSwallowedForNothing) {
  vortex::Play play;
  G().chancesUsed = 1;
  play.pods[3].radius = 6;
  // Just above the limit of 6, so this pod must survive the turn that empties slot 3.
  play.pods[4].radius = 6.01f;
  EXPECT_EQ(vortex::SlotTurn(play, 3), vortex::Turn::kGoOn);
  EXPECT_EQ(vortex::SlotTurn(play, 4), vortex::Turn::kGoOn);
  EXPECT_EQ(play.pods[3].radius, 0) << "swallowed, and the slot stays empty before frame 67";
  EXPECT_GT(play.pods[4].radius, 6) << "still orbiting";
  EXPECT_EQ(G().testScores[4], 0);
  EXPECT_EQ(G().chancesUsed, 1);
}

TEST_F(VortexTest, TheDemonstrationsCycleEndsWhenSlotOneIsSwallowed) {
  // Test 0 is the demonstration; only there does a swallowed pod in slot 1 end the cycle.
  G().currentTest = 0;
  vortex::Play play;
  play.pods[1].radius = 5;
  play.pods[2].radius = 5;
  // Slot 2 goes first, to show that the cycle is still running when slot 1 has its turn.
  EXPECT_EQ(vortex::SlotTurn(play, 2), vortex::Turn::kGoOn) << "other slots are only emptied";
  EXPECT_EQ(vortex::SlotTurn(play, 1), vortex::Turn::kFrameOver);
  EXPECT_TRUE(play.cycleOver);
}

TEST_F(VortexTest, ReleasesFollowTheFlightTheFrameCountAndTheChancesLeft) {
  // After a flight almost every empty slot releases; without one, none does before frame 67.
  int forced = 0, unforced = 0;
  // A release is partly random even after a flight, so the test counts over 100 trials and expects
  // more than 80 but not all of them.
  for (int trial = 0; trial < 100; ++trial) {
    vortex::Play play;
    // Set back for each trial, since every release spends a chance and no pod comes once they are
    // used up.
    G().chancesUsed = 0;
    play.forceRelease = true;
    vortex::SlotTurn(play, 5);
    if (play.pods[5].radius > 0) {
      ++forced;
      EXPECT_FALSE(play.forceRelease) << "a release clears the flag";
      EXPECT_EQ(G().chancesUsed, 1) << "and spends one chance";
      EXPECT_FLOAT_EQ(play.pods[5].decay, vortex::kBaseDecay) << "score 50 or less";
    }
    play.forceRelease = false;
    // One frame short of 67, with 20 turns to show that an empty slot really waits.
    play.frameCounter = 66;
    for (int turn = 0; turn < 20; ++turn) vortex::SlotTurn(play, 6);
    unforced += play.pods[6].radius > 0 ? 1 : 0;
  }
  EXPECT_GT(forced, 80);
  EXPECT_LT(forced, 100);
  EXPECT_EQ(unforced, 0);

  vortex::Play spent;
  G().chancesUsed = G().chancesPerTest;
  spent.forceRelease = true;
  spent.lastChanceTime = 1e9;  // far from now: the ten seconds are not over
  // A single turn could stay empty by chance even with the flag set; 50 in a row show that
  // releases have stopped.
  for (int turn = 0; turn < 50; ++turn) vortex::SlotTurn(spent, 7);
  EXPECT_EQ(spent.pods[7].radius, 0) << "no release once the chances are spent";
}

TEST_F(VortexTest, PodsReleasedAfterFiftyPointsFallFaster) {
  // One point above the limit: at 50 the decay is still the base value.
  G().testScores[4] = 51;
  bool faster = false;
  // Not every turn releases a pod, and a released one may still get the base decay, so the loop
  // goes on until one is clearly faster.
  for (int trial = 0; trial < 30 && !faster; ++trial) {
    vortex::Play play;
    play.forceRelease = true;
    vortex::SlotTurn(play, 2);
    if (play.pods[2].radius > 0) {
      const float multiple = play.pods[2].decay / vortex::kBaseDecay;
      // The decay must be a whole multiple of the base, from 1 to 10; the margins only allow for
      // float rounding.
      EXPECT_NEAR(multiple, std::round(multiple), 1e-3);
      EXPECT_GE(multiple, 0.999f);
      EXPECT_LE(multiple, 10.001f);
      faster = multiple > 1.5f;
    }
  }
  EXPECT_TRUE(faster);
}

TEST_F(VortexTest, RadiusAfterNFramesFollowsTheSpiral) {
  for (const float decay : {vortex::kBaseDecay, 10 * vortex::kBaseDecay}) {
    vortex::Play play;
    vortex::Release(play, 2, decay);
    // The first turn draws the pod where it starts without moving it, so n below counts the moves
    // after that.
    EXPECT_EQ(vortex::SlotTurn(play, 2), vortex::Turn::kGoOn);
    EXPECT_FLOAT_EQ(play.pods[2].radius, 100) << "first drawn at full radius";
    EXPECT_FLOAT_EQ(play.pods[2].angle, 0) << "to the right of the centre";
    EXPECT_EQ(play.pods[2].drawX, 159 + 130 + 2);
    for (int n = 1; n <= 300; ++n) {
      vortex::SlotTurn(play, 2);
      if (n % 50 == 0) {
        // Each frame turns the pod by 5 degrees and shrinks the radius by exp(-decay * angle),
        // with the angle counted on past 360. The angles 5, 10, ... 5n add up to 5n(n + 1) / 2,
        // which is 6375 for n = 50. The radius has to stay above 6 for all 300 frames, or the pod
        // would be swallowed and the formula would no longer hold.
        const double expected = 100 * std::exp(-5.0 * decay * n * (n + 1) / 2);
        EXPECT_NEAR(play.pods[2].radius, expected, expected * 1e-4) << "after " << n << " frames";
        // The stored angle wraps at 360: 250 after 50 frames, 500 - 360 = 140 after 100.
        EXPECT_FLOAT_EQ(play.pods[2].angle, static_cast<float>(n * 5 % 360));
      }
    }
  }
}

// A pod standing in a slot where the torpedo will look for it.
void PlacePod(vortex::Play& play, int slot, int x, int y) {
  // Any radius above 0 marks the slot as taken; a hit sets it to 0, which is how the tests tell
  // hits from misses.
  play.pods[slot].radius = 50;
  play.pods[slot].drawX = x;
  play.pods[slot].drawY = y;
}

TEST_F(VortexTest, ATorpedoAimedAtFourOneNinetyFiveClimbsAtFortyFiveDegrees) {
  vortex::Play play;
  G().statusLabelsDrawn = G().TRUE;
  // The line x + y = 199, and a hit box of 4 pixels each way round every pod.
  PlacePod(play, 1, 100, 99);
  // 7 pixels off the line, but the torpedo passes (96, 103), which is 4 across and 3 down from the
  // pod, so it is a hit. Slot 3 is the same case on the other side.
  PlacePod(play, 2, 100, 106);
  PlacePod(play, 3, 100, 92);
  // 10 pixels off the line: the nearest the torpedo comes is 5 each way, outside the box. Slot 5
  // mirrors it.
  PlacePod(play, 4, 100, 109);
  PlacePod(play, 5, 100, 89);
  PlacePod(play, 6, 180, 19);
  // One pixel right of and one above the launcher at (3, 196), the closest aim that still fires.
  G().mouseX = 4;
  G().mouseY = 195;
  const std::int64_t before = Now();
  // The call returns only when the flight is over, so the hits and the time can be checked
  // straight after it.
  vortex::FireTorpedo(play);
  EXPECT_EQ(G().testScores[4], 4) << "one point for each pod passed, in one flight";
  for (const int hit : {1, 2, 3, 6}) EXPECT_EQ(play.pods[hit].radius, 0) << "slot " << hit;
  for (const int missed : {4, 5}) EXPECT_EQ(play.pods[missed].radius, 50) << "slot " << missed;
  EXPECT_TRUE(play.forceRelease);
  // Back at -1, where it stands when no torpedo is flying.
  EXPECT_EQ(play.torpedo.x, -1);
  // 196 n moves of 1/n pixel, each a look at the music queue and a small ring on the screen.
  constexpr std::int64_t kMoveNanos = kit::kPollNanos + kit::kScreenCallNanos;
  // The bounds allow n from 30 to 51. Dividing by 1000 turns nanoseconds into the microseconds of
  // Now(), and the extra 100'000 leaves a tenth of a second for the rest of the work.
  EXPECT_GE(Now() - before, 196 * 30 * kMoveNanos / 1000);
  EXPECT_LT(Now() - before, 196 * 51 * kMoveNanos / 1000 + 100'000);
  // 50 + 149 = 199, so this pixel lies on the torpedo's path.
  EXPECT_EQ(Pixel(50, 149), Pixel(50, 149, 1)) << "the backdrop is copied back over the trail";
}

TEST_F(VortexTest, AFarAimFliesFasterAndHitsEachPodOnce) {
  vortex::Play play;
  G().statusLabelsDrawn = G().TRUE;
  PlacePod(play, 8, 163, 116);  // on the line from (3, 196) through (163, 116)
  G().mouseX = 163;
  G().mouseY = 116;
  const std::int64_t before = Now();
  vortex::FireTorpedo(play);
  EXPECT_EQ(G().testScores[4], 1);
  // At most 200 moves, against at least 196 * 30 = 5880 for the close aim above.
  EXPECT_LT(Now() - before, 200 * (kit::kPollNanos + kit::kScreenCallNanos) / 1000 + 100'000)
      << "at most 2 n moves to the edge";
}

TEST_F(VortexTest, F10DuringASlowFlightSilencesTheRestOfItAndTheFlightEndsAtOnce) {
  // Aimed just beside the launcher, the flight with sound takes over a minute of tones.
  Start("at 2 key F10\n");
  // Start sets the game up afresh, sound on included, so the seed, the test number and the play
  // area have to be given again.
  zorbles::SeedRandom(4);
  G().currentTest = 4;
  G().playArea = {0, 320, 0, 200};
  // Without the trap installed and on, F10 would go to the key buffer and leave the sound alone
  // during the flight.
  zorbles::InstallEventTraps();
  kit::TrapOn(kit::KeyTrap(10));
  ASSERT_EQ(G().soundOn, G().TRUE);
  vortex::Play play;
  G().mouseX = 4;
  G().mouseY = 195;
  vortex::FireTorpedo(play);
  EXPECT_EQ(G().soundOn, G().FALSE);
  EXPECT_LT(Now(), 3'000'000) << "the flight ends within a second of F10";
  const std::string t = trace();
  const std::size_t f10 = t.find("trap \"key10\"");
  ASSERT_NE(f10, std::string::npos);
  // Searches backwards from the F10 entry, while the next check searches forwards from it.
  EXPECT_NE(t.rfind(" tone ", f10), std::string::npos) << "tones before F10";
  EXPECT_EQ(t.find(" tone ", f10), std::string::npos) << "none after it";
}

TEST_F(VortexTest, NoTorpedoUnlessThePointerIsRightOfAndAboveTheLauncher) {
  // The launcher is at (3, 196) and both limits are strict: the first point fails on x alone, the
  // second on y alone, the third on both.
  for (const auto& [x, y] : {std::pair{3, 100}, std::pair{100, 196}, std::pair{0, 199}}) {
    vortex::Play play;
    kit::SetActivePage(0);
    kit::SetColor(0);
    // A black screen, so that a launcher drawn by mistake would show at (3, 192).
    kit::EraseActivePage();
    G().mouseX = static_cast<std::int16_t>(x);
    G().mouseY = static_cast<std::int16_t>(y);
    vortex::FireTorpedo(play);
    EXPECT_FALSE(play.forceRelease) << x << "," << y;
    EXPECT_EQ(Pixel(3, 192), 0) << "no launcher drawn";
    EXPECT_EQ(G().chancesUsed, 0);
  }
}

TEST_F(VortexTest, ChancesStopAtTheLimitAndTheLastOneIsTimed) {
  G().chancesPerTest = 2;
  vortex::Play play;
  vortex::CountChance(play);
  // A negative time means that the last chance has not been used yet.
  EXPECT_LT(play.lastChanceTime, 0);
  vortex::CountChance(play);
  const double last = play.lastChanceTime;
  EXPECT_GT(last, 0);
  // One call beyond the limit must change neither the count nor the time, or the closing ten
  // seconds would start again.
  vortex::CountChance(play);
  EXPECT_EQ(G().chancesUsed, 2);
  EXPECT_EQ(play.lastChanceTime, last);
  EXPECT_NE(trace().find("\"000 002\""), std::string::npos) << "the status line shows the chance";
}

// Whole runs, by script on the virtual clock.
class VortexRunTest : public testing_support::GameTest {
 protected:
  // Runs the test or demonstration with this script; returns the virtual seconds it took.
  double Run(int test, const std::string& script, bool sound = false) {
    // Start comes first because it resets the game state; the seed, test number and sound set
    // after it are what the run sees.
    Start(script);
    zorbles::SeedRandom(10);
    G().currentTest = static_cast<std::int16_t>(test);
    G().soundOn = sound ? G().TRUE : G().FALSE;
    const std::int64_t before = Now();
    zorbles::RunVortexTest();
    return static_cast<double>(Now() - before) / 1e6;
  }
};

TEST_F(VortexRunTest, TheTestEndsTenSecondsAfterTheLastChance) {
  G().chancesPerTest = 1;
  Start("");
  zorbles::SeedRandom(10);
  G().chancesPerTest = 1;
  G().currentTest = 4;
  G().soundOn = G().FALSE;
  const std::int64_t before = Now();
  zorbles::RunVortexTest();
  const double seconds = static_cast<double>(Now() - before) / 1e6;
  // Set when the test has run its course; leaving by Esc doesn't set it, as the next test shows.
  EXPECT_EQ(G().testDone, G().TRUE);
  EXPECT_EQ(G().chancesUsed, 1);
  EXPECT_GT(seconds, 10.0);
  EXPECT_LT(seconds, 10.0 + 3.0) << "ten seconds, then the dissolve";
  EXPECT_EQ(kit::Kit().panX, 0);
  int black = 0;
  for (int i = 0; i < kit::kPageBytes; ++i) black += kit::Kit().pages[0]->at(static_cast<std::size_t>(i)) == 0;
  EXPECT_EQ(black, kit::kPageBytes) << "the screen dissolved to colour 0";
}

TEST_F(VortexRunTest, EscLeavesTheTestWithoutSettingTestDone) {
  const double seconds = Run(4, "at 3 key Esc\n");
  EXPECT_EQ(G().testDone, G().FALSE);
  EXPECT_GT(seconds, 3.0);
  // The allowance covers the frame in which the key is seen and the dissolve that follows.
  EXPECT_LT(seconds, 3.0 + 2.5);
}

TEST_F(VortexRunTest, AClickInTheTestLaunchesATorpedoWithItsTune) {
  // The click and Enter each fire once, and Esc comes late enough for both flights to end.
  const double seconds = Run(4, "at 0.5 click 200 50\nat 1 key Enter\nat 30 key Esc\n", true);
  EXPECT_GT(seconds, 30.0);
  const std::string t = trace();
  const std::size_t first = t.find("music \"mbmlt255l64o4gfedc\"");
  ASSERT_NE(first, std::string::npos);
  // Starting one past the first match finds a second tune, not the same one again.
  EXPECT_NE(t.find("music \"mbmlt255l64o4gfedc\"", first + 1), std::string::npos) << "Enter fires too";
  EXPECT_NE(t.find("text 0 0 1 12 \"000 001\""), std::string::npos) << "status numbers at the top left";
  EXPECT_EQ(G().cursorShown, G().FALSE) << "hidden at the close";
}

TEST_F(VortexRunTest, TheDemonstrationEndsOnAClickEnterOrEscAndIgnoresOtherKeys) {
  struct Case {
    const char* script;
    double endsAfter;
  };
  // The keys to be ignored come before the one that ends the run, so reacting to one of them would
  // make the time too short.
  for (const Case c : {Case{"at 2 key a\nat 3 key Space\nat 6 click 100 100\n", 6.0},
                       Case{"at 2 key F1\nat 4 key Enter\n", 4.0}, Case{"at 2 key x\nat 5 key Esc\n", 5.0}}) {
    const double seconds = Run(0, c.script);
    EXPECT_GT(seconds, c.endsAfter) << c.script;
    EXPECT_LT(seconds, c.endsAfter + 2.5) << c.script << " ends in the frame that sees it, then dissolves";
    EXPECT_EQ(G().cursorShown, G().FALSE) << "the pointer is never shown";
  }
}

TEST_F(VortexRunTest, TheDemonstrationWithSoundQueuesTheSwirlAndDrawsNoStatus) {
  // Sound is asked for here because the swirl is queued as music and would leave nothing in the
  // trace without it.
  const double seconds = Run(0, "at 4 click 100 100\n", true);
  EXPECT_LT(seconds, 4.0 + 2.5);
  EXPECT_NE(trace().find("music \"mbmlt255l64cc#deff#gg#ab\""), std::string::npos);
  EXPECT_EQ(trace().find("text 0"), std::string::npos) << "no status line in the demonstration";
}

}  // namespace
