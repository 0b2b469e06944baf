// Test 5: the palette, waves and their pods, the guard, the zap, the pan, and whole runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "common/game_state.h"
#include "common/random.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"
#include "skilltests/frontier.h"
#include "skilltests/frontier_play.h"
#include "support/game_fixture.h"

namespace {

using zorbles::G;
namespace frontier = zorbles::frontier;

constexpr double kPi = 3.14159265358979;

std::int64_t Now() { return kit::Platform::Get().NowMicros(); }

class FrontierTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, and the values below then replace what it left. The fixed seed
    // makes the random palettes, pods and throws repeat from run to run.
    GameTest::SetUp();
    zorbles::SeedRandom(5);
    G().currentTest = 5;
    G().soundOn = G().FALSE;
    G().playArea = {0, 319, 0, 199};
  }
};

TEST_F(FrontierTest, PaletteFixesTheStandardColoursAndDrawsTheRest) {
  frontier::SetFrontierPalette();
  std::uint8_t first[768];
  kit::ReadPalette(0, 256, first);
  struct Entry {
    int index, red, green, blue;
  };
  // Entries 0, 1 and 8 to 15 are the fixed ones, with three bytes of 0 to 63 for each entry.
  for (const Entry e : {Entry{0, 0, 0, 0}, {1, 31, 0, 0}, {8, 31, 31, 31}, {9, 0, 0, 63}, {10, 0, 63, 0},
                        {11, 0, 63, 63}, {12, 63, 0, 0}, {13, 63, 0, 63}, {14, 63, 63, 0}, {15, 63, 63, 63}}) {
    EXPECT_EQ(first[3 * e.index], e.red) << e.index;
    EXPECT_EQ(first[3 * e.index + 1], e.green) << e.index;
    EXPECT_EQ(first[3 * e.index + 2], e.blue) << e.index;
  }
  frontier::SetFrontierPalette();
  std::uint8_t second[768];
  kit::ReadPalette(0, 256, second);
  int changed = 0;
  for (int i = 0; i < 768; ++i) changed += first[i] != second[i] ? 1 : 0;
  // The 246 drawn entries hold 738 bytes. The lower bound leaves room for bytes that happen to
  // come out the same twice.
  EXPECT_GT(changed, 600) << "colours 2..7 and 16..255 are drawn anew";
  for (int i = 3 * 8; i < 3 * 16; ++i) EXPECT_EQ(first[i], second[i]);
}

TEST_F(FrontierTest, WaveSizeGrowsWithTheChancesUsedAndStopsAtTheLimit) {
  struct Case {
    int used, perTest, n;
  };
  // The size rises in steps with the chances used but never exceeds the chances left: 90 of 100
  // still gives 10, 95 gives 5 and 99 gives 1. The limit follows the length of the test, so 59
  // gives 9 out of 100 but 1 out of 60.
  const Case cases[] = {{0, 100, 1},   {5, 100, 1},   {6, 100, 2},  {15, 100, 2}, {16, 100, 3}, {20, 100, 3},
                        {21, 100, 4},  {25, 100, 4},  {26, 100, 5}, {30, 100, 5}, {31, 100, 6}, {35, 100, 6},
                        {36, 100, 7},  {40, 100, 7},  {41, 100, 8}, {50, 100, 8}, {51, 100, 9}, {59, 100, 9},
                        {60, 100, 9},  {61, 100, 10}, {90, 100, 10}, {95, 100, 5}, {99, 100, 1}, {59, 60, 1},
                        {0, 1, 1}};
  for (const Case c : cases) EXPECT_EQ(frontier::TestWaveSize(c.used, c.perTest), c.n) << c.used << " of " << c.perTest;
}

TEST_F(FrontierTest, NoTwoPodsOfAWaveShareAStartCircleOrASignedStep) {
  bool oppositeSteps = false;
  // One score from each speed band: up to 25, up to 75 and above, with steps of at most 11, 17 and
  // 26.
  for (const int score : {0, 30, 80}) {
    for (int wave = 0; wave < 200; ++wave) {
      frontier::Play play;
      play.n = 10;
      play.waveScore = score;
      frontier::CreatePods(play);
      std::set<int> radii;
      std::set<float> steps;
      // Pods are numbered from 1. Ten pods share the eleven start radii 11 to 21, so a full wave
      // leaves just one of them free.
      for (int j = 1; j <= play.n; ++j) {
        const frontier::Pod& pod = play.pods[j];
        EXPECT_TRUE(radii.insert(pod.radius).second) << "start radius " << pod.radius;
        EXPECT_TRUE(steps.insert(pod.angularStep).second) << "angular step " << pod.angularStep;
        EXPECT_GE(pod.radius, 11);
        EXPECT_LE(pod.radius, 21);
        EXPECT_GE(pod.endRadius, 103);
        EXPECT_LE(pod.endRadius, 108);
        EXPECT_GT(pod.radialStep, 0) << "outwards in the test";
        EXPECT_LE(std::fabs(pod.angularStep), score > 75 ? 26 : score > 25 ? 17 : 11);
        EXPECT_EQ(pod.angle, static_cast<float>(pod.startAngle));
      }
      // Uniqueness holds for the signed step only; two pods may turn at the same speed in opposite
      // directions.
      for (const float s : steps) oppositeSteps = oppositeSteps || steps.count(-s) > 0;
    }
  }
  EXPECT_TRUE(oppositeSteps) << "steps +s and -s may share a wave";
}

TEST_F(FrontierTest, MirroredDemonstrationPodsSpiralInwards) {
  G().currentTest = 0;
  frontier::Play play;
  play.n = 5;
  // Swaps the two ends of the path: the start radius comes from the outer range, the end radius
  // from the inner one, and the radial step turns negative.
  play.mirror = true;
  frontier::CreatePods(play);
  for (int j = 1; j <= play.n; ++j) {
    EXPECT_GE(play.pods[j].radius, 103) << "they start at the frontier";
    EXPECT_LE(play.pods[j].endRadius, 21);
    EXPECT_LT(play.pods[j].radialStep, 0);
  }
}

TEST_F(FrontierTest, APodStepsOutAfterAFullCircleAndEscapesPastItsEnd) {
  frontier::Play play;
  play.n = 1;
  frontier::Pod& pod = play.pods[1];
  // The first step goes from 355 to 365, wrapped to 5, with 350 degrees turned. The second reaches
  // 360 turned, so the count restarts, the radius grows from 20 to 28 and the angle returns to 90.
  pod.radius = 20;
  pod.endRadius = 104;
  pod.radialStep = 8;
  pod.startAngle = 90;
  pod.angle = 355;
  pod.angularStep = 10;
  pod.turned = 340;
  kit::SetActivePage(2);
  frontier::StepPod(play, 1);
  EXPECT_EQ(pod.angle, 5) << "wrapped below 360";
  EXPECT_EQ(pod.radius, 20);
  frontier::StepPod(play, 1);
  EXPECT_EQ(pod.turned, 0);
  EXPECT_EQ(pod.radius, 28) << "a full circle: one step out";
  EXPECT_EQ(pod.angle, 90) << "back at the start angle";
  EXPECT_EQ(pod.drawX, 158 + 1) << "drawn at the start angle on the wider circle";
  EXPECT_EQ(pod.drawY, 98 + 28 + 1);

  // One more step makes 365 degrees turned, and 100 + 8 = 108 exceeds the end radius 104.
  pod.radius = 100;
  pod.turned = 355;
  const std::uint64_t before = kit::Kit().displayVersion;
  // A copy of the page, not a reference, so that drawing during the step would show as a
  // difference.
  std::array<std::uint8_t, kit::kPageBytes> page = *kit::Kit().pages[2];
  frontier::StepPod(play, 1);
  EXPECT_EQ(pod.radius, -1) << "108 lies past the end radius: escaped";
  EXPECT_TRUE(*kit::Kit().pages[2] == page) << "and not drawn there";
  EXPECT_EQ(kit::Kit().displayVersion, before);
  // An escaped pod earns no point.
  EXPECT_EQ(G().testScores[5], 0);
}

TEST_F(FrontierTest, PodsAreNeverDrawnAboveRowEightOrRightOfColumn311) {
  frontier::Play play;
  play.n = 2;
  for (const auto& [slot, angle] : {std::pair{1, 270.0f}, std::pair{2, 0.0f}}) {
    frontier::Pod& pod = play.pods[slot];
    pod = frontier::Pod{};
    // A circle far wider than a wave uses, to force both limits. At 270 degrees the row would be
    // far above the screen and is held at 8; at 0 degrees the column would be about 316 and is
    // held at 311.
    pod.radius = 98 + 60;
    pod.endRadius = 300;
    pod.radialStep = 6;
    // One degree short, so that the single step lands exactly on the wanted angle.
    pod.angle = angle - 1;
    pod.angularStep = 1;
    frontier::StepPod(play, slot);
  }
  EXPECT_EQ(play.pods[1].drawY, 8);
  EXPECT_EQ(play.pods[2].drawX, 311);
}

TEST_F(FrontierTest, TheGuardFacesThePointerFromTheCentre) {
  struct Case {
    int x, y;
    double angle;  // the direction, up to whole turns
  };
  // Angles come from the pointer's offset from the centre (158, 98), with y growing downwards, so
  // a pointer above the centre gives a negative angle. On the centre itself there is no direction,
  // and the guard points straight up.
  const Case cases[] = {
      {258, 98, 0},       {258, 198, std::atan2(100, 100)}, {58, 0, std::atan2(-98, -100)},
      {8, 150, std::atan2(52, -150)}, {300, 10, std::atan2(-88, 142)}, {58, 98, kPi},
      {158, 10, -kPi / 2}, {158, 190, kPi / 2},            {158, 98, -kPi / 2},
  };
  for (const Case c : cases) {
    frontier::Play play;
    G().mouseX = static_cast<std::int16_t>(c.x);
    G().mouseY = static_cast<std::int16_t>(c.y);
    frontier::AimGuard(play);
    // Angles that differ by whole turns are equal here, so the difference in turns only has to be
    // close to an integer.
    const double turns = (play.guardAngle - c.angle) / (2 * kPi);
    EXPECT_NEAR(turns, std::round(turns), 1e-6) << c.x << "," << c.y;
    kit::SetActivePage(2);
    frontier::DrawGuard(play);
    const frontier::Point a = play.chords[3][0], b = play.chords[3][1];
    // The midpoint of chord 3 relative to the centre; dividing by 0.85 undoes the vertical squeeze
    // of the drawn circle.
    const double mx = (a.x + b.x) / 2 - 158, my = ((a.y + b.y) / 2 - 98) / 0.85;
    // The midpoint of a chord lies inside its circle: for 10 degrees on radius 99 it is 99 *
    // cos(5°), about 98.6 from the centre.
    EXPECT_NEAR(std::hypot(mx, my), 99 * std::cos(5 * kPi / 180), 1e-3) << "chord 3 on the frontier";
    const double chordTurns = (std::atan2(my, mx) - c.angle) / (2 * kPi);
    EXPECT_NEAR(chordTurns, std::round(chordTurns), 1e-5) << c.x << "," << c.y;
  }
}

// A pod standing where the zap will look for it.
void PlacePod(frontier::Play& play, int slot, int x, int y, int size) {
  frontier::Pod& pod = play.pods[slot];
  // A positive radius marks a live pod; -1 is the mark of one that was caught or has escaped.
  pod.radius = 50;
  pod.drawX = x;
  pod.drawY = y;
  pod.size = size;
}

TEST_F(FrontierTest, AZapCatchesEveryPodItsPathTouchesOnceThenThrowsThePointer) {
  frontier::Play play;
  play.n = 4;
  G().statusLabelsDrawn = G().TRUE;
  PlacePod(play, 1, 200, 99, 2);  // within its size of the path along row 98
  PlacePod(play, 2, 220, 102, 2);  // four rows away: missed
  PlacePod(play, 3, 180, 98, 1);
  PlacePod(play, 4, 120, 98, 4);  // beyond the centre: the zap stops short of it
  // Puts the guard to the right of the centre, so the zap runs leftwards along row 98.
  G().mouseX = 300;
  G().mouseY = 98;
  frontier::AimGuard(play);
  kit::SetActivePage(2);
  frontier::DrawGuard(play);
  frontier::FireZap(play);
  // One point for each pod caught, although the path may touch a pod at several places.
  EXPECT_EQ(G().testScores[5], 2);
  EXPECT_EQ(play.pods[1].radius, -1);
  EXPECT_EQ(play.pods[3].radius, -1);
  EXPECT_EQ(play.pods[2].radius, 50);
  EXPECT_EQ(play.pods[4].radius, 50);
  // The throw is random, so only its range is checked: at least five pixels from each edge of the
  // 320 by 200 screen.
  EXPECT_GE(G().mouseX, 5);
  EXPECT_LE(G().mouseX, 314);
  EXPECT_GE(G().mouseY, 5);
  EXPECT_LE(G().mouseY, 194);
  EXPECT_EQ(kit::Platform::Get().mouseX(), G().mouseX) << "the pointer itself is moved";
  EXPECT_EQ(kit::Platform::Get().mouseY(), G().mouseY);
  EXPECT_EQ(G().cursorShown, G().FALSE);
}

TEST_F(FrontierTest, APanStepRoundsDownToFourSoOnlyANegativeSpeedMovesThePicture) {
  for (int offset = 0; offset <= 316; offset += 4) {
    for (int speed = -12; speed <= 12; ++speed) {
      // Adding 316 modulo 320 is a step of 4 to the left that wraps from 0 to 316. A negative
      // speed from -1 to -12 gives this same step, and a positive one is lost in the rounding.
      const int expected = speed < 0 ? (offset + 316) % 320 : offset;
      EXPECT_EQ(frontier::PanOffsetStep(offset, speed), expected) << "offset " << offset << ", speed " << speed;
    }
  }
}

TEST_F(FrontierTest, PanningShowsTheOffsetAndSteadyModeHoldsItHome) {
  frontier::Play play;
  play.steadyMode = false;
  play.panSpeed = -1;
  for (int step = 0; step < 200; ++step) {
    frontier::FrontierPanStep(play);
    EXPECT_EQ(kit::Kit().panX, play.panOffset);
  }
  // Leaves the picture off its home position, so the steady step has something to undo.
  play.panOffset = 8;
  play.steadyMode = true;
  frontier::FrontierPanStep(play);
  EXPECT_EQ(play.panOffset, 0);
  EXPECT_EQ(play.panSpeed, 0);
  EXPECT_EQ(kit::Kit().panX, 0);
}

TEST_F(FrontierTest, TheTestDoesNotPanBeforeItsTwentyFifthChance) {
  frontier::Play play;
  play.steadyMode = false;
  G().chancesUsed = 24;
  for (int step = 0; step < 300; ++step) frontier::FrontierPanStep(play);
  EXPECT_EQ(play.panSpeed, 0);
  G().chancesUsed = 25;
  // The start of the pan is left to chance, so the loop allows up to 300 steps and stops at the
  // first speed that is not zero.
  for (int step = 0; step < 300 && play.panSpeed == 0; ++step) frontier::FrontierPanStep(play);
  EXPECT_NE(play.panSpeed, 0);
}

// Whole runs, by script on the virtual clock.
class FrontierRunTest : public testing_support::GameTest {
 protected:
  // Runs the test or, with number 0, the demonstration, and returns how many seconds of virtual
  // time it took. The script is started before the state is set, and the clock is read last, so
  // set-up time is not counted.
  double Run(int test, const std::string& script, int chances, bool sound = false) {
    Start(script);
    zorbles::SeedRandom(11);
    G().currentTest = static_cast<std::int16_t>(test);
    G().chancesPerTest = static_cast<std::int16_t>(chances);
    G().soundOn = sound ? G().TRUE : G().FALSE;
    const std::int64_t before = Now();
    zorbles::RunFrontierTest();
    return static_cast<double>(Now() - before) / 1e6;
  }
};

TEST_F(FrontierRunTest, TheTestPlaysItsWavesUntilTheChancesAreSpent) {
  // The click and the keys must not end the test; only the spent chances may. With 0 to 3 used, a
  // wave holds a single pod, so four chances make four waves.
  const double seconds = Run(5, "at 1 click 300 98\nat 2 key Enter\nat 3 key a\n", 4);
  EXPECT_EQ(G().testDone, G().TRUE);
  EXPECT_EQ(G().chancesUsed, 4) << "four waves of one pod";
  EXPECT_GT(seconds, 4 * 5.0) << "each pod circles at least ten times before it escapes";
  EXPECT_EQ(kit::Kit().panX, 0);
  EXPECT_NE(trace().find("text 2 1 1 12 \"00"), std::string::npos) << "the status numbers, composed on page 2";
}

TEST_F(FrontierRunTest, EscEndsTheTestAndStillSetsTestDone) {
  const double seconds = Run(5, "at 2 key Esc\n", 100, true);
  EXPECT_EQ(G().testDone, G().TRUE);
  EXPECT_GT(seconds, 2.0);
  // The end need not be immediate, but it has to come within two and a half seconds of the key.
  EXPECT_LT(seconds, 2.0 + 2.5);
}

TEST_F(FrontierRunTest, TheDemonstrationEndsOnAnyKeyOrClick) {
  struct Case {
    const char* script;
    double endsAfter;
  };
  // Each input comes at a different time, so an end caused by anything but the input would miss
  // its window.
  for (const Case c : {Case{"at 3 key F1\n", 3.0}, Case{"at 2 key a\n", 2.0}, Case{"at 4 click 10 10\n", 4.0},
                       Case{"at 5 key Up\n", 5.0}}) {
    const double seconds = Run(0, c.script, 100, true);
    EXPECT_GT(seconds, c.endsAfter) << c.script;
    EXPECT_LT(seconds, c.endsAfter + 2.5) << c.script;
    EXPECT_EQ(G().testDone, G().TRUE);
  }
}

TEST_F(FrontierRunTest, TheTwoOuterRingsTakeTheColourCurrentWhenTheTestStarts) {
  // Two colours, so rings drawn in a fixed colour could match at most one round.
  for (const int entry : {0, 7}) {
    Start("at 0.5 key a\n");
    zorbles::SeedRandom(11);
    G().currentTest = 0;
    // Set after Start and just before the run, as the rings take whatever colour is current at
    // that moment.
    kit::SetColor(entry);
    zorbles::RunFrontierTest();
    // Reads page 1 on the centre's row, r pixels to the right of column 158, where a circle of
    // radius r crosses it.
    const auto ring = [](int r) { return kit::Kit().pages[1]->at(static_cast<std::size_t>(98 * 320 + 158 + r)); };
    EXPECT_EQ(ring(98), entry);
    EXPECT_EQ(ring(97), entry);
    EXPECT_EQ(ring(96), 2) << "the counted colours start inside them";
  }
}

}  // namespace
