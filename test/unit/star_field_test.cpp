// The star field of tests 2 and 3: the first field, the drift frames and their schedule.
#include "skilltests/star_field.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "rockets_fixture.h"

namespace {

using testing_support::RocketsTest;
using zorbles::Drift;
using zorbles::G;

// Works on two pages: page 2 holds the clean star field without ships, and page 0 is the screen on
// which the ships are drawn over it.
class StarFieldTest : public RocketsTest {
 protected:
  // A play area on page 2 where every pixel tells where it came from, and none is 0.
  static void PatternField() {
    kit::Page& field = *kit::Kit().pages[2];
    // The remainder is 0 to 199, so the values run from 1 to 200. One step right adds 7 and one
    // step down 13, before the wrap at 200, so a field moved by the wrong amount doesn't match.
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) field[static_cast<std::size_t>(y * 320 + x)] = static_cast<std::uint8_t>((x * 7 + y * 13) % 200 + 1);
  }
  static void DrawDrift(int shiftX, int shiftY) {
    // With the counter at 2 the next frame may drift; without this the shift could be ignored, as
    // it is right after another drift frame.
    Drift().frameCounter = 2;
    // Each list of four reads new x, new y, old x, old y, first for the alien and then for the
    // player. Here old and new are the same, so neither ship moves.
    zorbles::DrawShipFrame(shiftX, shiftY, {100, 120, 100, 120}, 1, {150, 171, 150, 171});
  }
  // Ships are never left on page 2, so a change there means that the frame drifted.
  static bool PageChanged(const kit::Page& before) { return PageNo(2) != before; }
};

TEST_F(StarFieldTest, TheFirstFieldIsSownInThePlayAreaOnly) {
  kit::SetActivePage(0);
  // Colour 9 over the whole screen makes a pixel written outside the play area show up.
  kit::SetColor(9);
  kit::FillRect(0, 319, 0, 199);
  // Nonzero starting values, so that a field that was reset differs from one that was kept.
  Drift() = {1, 2, 0.123f, 1, 1};
  zorbles::StartStarField();

  int stars = 0, strays = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const int c = Pixel(2, x, y);
      // Only a pixel of colour 7 inside the play area counts as a star; any other nonzero pixel is
      // a stray.
      if (c != 0) (InPlay(x, y) && c == 7 ? stars : strays)++;
      // Inside the play area the screen must equal page 2, and outside it must still be 9.
      if (InPlay(x, y) ? Pixel(0, x, y) != c : Pixel(0, x, y) != 9) ++strays;
    }
  EXPECT_EQ(strays, 0) << "grey stars in the play area, copied to the screen, nothing else touched";
  EXPECT_GT(stars, 120) << "a little under half of 333";
  EXPECT_LT(stars, 200);
  EXPECT_EQ(kit::GetActivePage(), 0);
  EXPECT_EQ(Drift().jitterX, 0);
  EXPECT_EQ(Drift().jitterY, 0);
  EXPECT_EQ(Drift().stepCounter, 0);
  EXPECT_EQ(Drift().jitterProb, 0.123f) << "kept from run to run";
  EXPECT_EQ(Drift().frameCounter, 1) << "kept from run to run";
}

// A drift and the number of stars it must add. Each opened strip gets x + y stars, and a drift
// both ways opens two strips: (1, 2) gives 3 in each, so 6, while (2, 0) opens one strip and gives
// 2.
struct Shift {
  int x, y, newStars;
};

void PrintTo(const Shift& shift, std::ostream* out) { *out << "drift (" << shift.x << ", " << shift.y << ")"; }

class DriftFrameTest : public StarFieldTest, public ::testing::WithParamInterface<Shift> {};

// Each step of the drift puts a star per pixel of drift into every strip it opens.
TEST_P(DriftFrameTest, TheFieldMovesAndTheOpenedStripsGetNewStars) {
  const Shift shift = GetParam();
  const zorbles::PlayArea& a = G().playArea;
  G().currentTest = 2;
  PatternField();
  const kit::Page before = PageNo(2);
  DrawDrift(shift.x, shift.y);

  int moved = 0, stars = 0;
  std::set<int> colours;
  for (int y = a.minY; y <= a.maxY; ++y)
    for (int x = a.minX; x <= a.maxX; ++x) {
      const int c = Pixel(2, x, y);
      // The drift opens the first shift.x columns and the first shift.y rows. Every other pixel
      // must hold what lay shift.x to the left and shift.y above: after (2, 0), column minX + 2
      // shows the old column minX.
      if (x < a.minX + shift.x || y < a.minY + shift.y) {
        if (c != 0) ++stars, colours.insert(c);
      } else if (c != before[static_cast<std::size_t>((y - shift.y) * 320 + x - shift.x)]) {
        ++moved;
      }
    }
  EXPECT_EQ(moved, 0) << "the rest of the field is the old one moved right and down";
  EXPECT_EQ(stars, shift.newStars) << "the strips are cleared and sprinkled";
  EXPECT_EQ(colours.size(), 1u) << "one colour for all new stars of a frame";
  EXPECT_EQ(PlayAreaDifferences(FieldWithShips(1, 100, 120)), 0) << "the new clean field with the alien on it";
}

INSTANTIATE_TEST_SUITE_P(Shifts, DriftFrameTest,
                         ::testing::Values(Shift{2, 0, 2}, Shift{0, 1, 1}, Shift{1, 1, 4}, Shift{2, 2, 8},
                                           Shift{1, 2, 6}));

// The same drift as in test 2, but in test 3 the player's ship must be on the screen as well.
TEST_F(StarFieldTest, TestThreeComposesBothShipsOnTheDriftedField) {
  G().currentTest = 3;
  zorbles::StartStarField();
  DrawDrift(1, 0);
  EXPECT_EQ(PlayAreaDifferences(FieldWithShips(1, 100, 120, true, 150, 171)), 0);
}

TEST_F(StarFieldTest, APlainFrameMovesTheAlienOverTheCleanField) {
  G().currentTest = 2;
  zorbles::StartStarField();
  zorbles::DrawShipFrame(0, 0, {100, 120, 100, 120}, 1, {150, 171, 150, 171});
  const kit::Page field = PageNo(2);
  // The alien goes from (100, 120) to (102, 121). The player's box moves too, but in test 2 it
  // must leave no trace.
  zorbles::DrawShipFrame(0, 0, {102, 121, 100, 120}, 3, {146, 171, 150, 171});
  EXPECT_EQ(PageNo(2), field) << "the clean field stays clean";
  EXPECT_EQ(PlayAreaDifferences(FieldWithShips(3, 102, 121)), 0) << "the old alien gone, no player's ship";
}

TEST_F(StarFieldTest, ThePlayersRestoreComesAfterTheAliensDraw) {
  G().currentTest = 3;
  zorbles::StartStarField();
  // The player's old box covers the right part of the alien's new one.
  zorbles::DrawShipFrame(0, 0, {100, 120, 100, 120}, 1, {112, 120, 112, 120});
  // The alien stays where it is while the player leaves (112, 120), so restoring the player's old
  // box cuts into the alien just drawn.
  zorbles::DrawShipFrame(0, 0, {100, 120, 100, 120}, 1, {200, 150, 112, 120});
  kit::Page expected = FieldWithShips(1, 100, 120, true, 200, 150);
  // The old box is 32 pixels square with (112, 120) as its lower left corner: columns 112 to 143,
  // rows 89 to 120. There the clean field from page 2 is expected.
  for (int y = 89; y <= 120; ++y)
    for (int x = 112; x <= 143; ++x) expected[static_cast<std::size_t>(y * 320 + x)] = static_cast<std::uint8_t>(Pixel(2, x, y));
  EXPECT_EQ(PlayAreaDifferences(expected), 0) << "the alien loses its pixels under the player's old box";
}

TEST_F(StarFieldTest, AtMostEveryOtherFrameDrifts) {
  G().currentTest = 2;
  zorbles::StartStarField();
  Drift().frameCounter = 2;
  const kit::Page start = PageNo(2);
  zorbles::DrawShipFrame(1, 1, {100, 120, 100, 120}, 1, {150, 171, 150, 171});
  EXPECT_TRUE(PageChanged(start));
  const kit::Page drifted = PageNo(2);
  // The same call as before; only the counter left by the first frame makes the difference.
  zorbles::DrawShipFrame(1, 1, {100, 120, 100, 120}, 1, {150, 171, 150, 171});
  EXPECT_FALSE(PageChanged(drifted)) << "a drift frame right after a drift frame is plain";
}

TEST_F(StarFieldTest, OnceChosenTheDriftComesEveryThirdStep) {
  G().currentTest = 2;
  zorbles::StartStarField();
  // Setting the drift by hand leaves nothing to chance, so the frames show the schedule alone: D
  // at n = 1, 4 and 7.
  Drift().jitterX = 1;
  std::string frames;
  for (int n = 0; n < 9; ++n) {
    const kit::Page before = PageNo(2);
    zorbles::DrawScheduledFrame({100, 120, 100, 120}, 1, {150, 171, 150, 171});
    frames += PageChanged(before) ? 'D' : 'p';
  }
  EXPECT_EQ(frames, "pDppDppDp");
  EXPECT_EQ(Drift().jitterX, 1);
  EXPECT_EQ(Drift().jitterY, 0);
}

TEST_F(StarFieldTest, ADriftIsChosenSoonAndNeverChangesInTheRun) {
  std::set<std::pair<int, int>> drifts;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    zorbles::SeedRandom(seed);
    // Clears the drift and its probability, so each seed has to choose both anew.
    Drift() = {};
    std::int16_t jx = 0, jy = 0;
    int calls = 0;
    while (jx == 0 && jy == 0 && calls < 500) {
      zorbles::PickStarDrift(jx, jy);
      ++calls;
      ASSERT_GE(Drift().jitterProb, 0.05f);
      ASSERT_LT(Drift().jitterProb, 0.25f);
    }
    ASSERT_LT(calls, 200) << "seed " << seed;
    ASSERT_GE(jx, 0);
    ASSERT_LE(jx, 2);
    ASSERT_GE(jy, 0);
    ASSERT_LE(jy, 2);
    const std::pair<int, int> chosen{jx, jy};
    drifts.insert(chosen);
    // Once one of the two is nonzero, further calls must leave both as they are.
    for (int n = 0; n < 1000; ++n) zorbles::PickStarDrift(jx, jy);
    EXPECT_EQ(std::make_pair(int{jx}, int{jy}), chosen) << "seed " << seed;
  }
  // Steps of 0 to 2 each way without (0, 0) allow 8 drifts, of which the 40 seeds must produce at
  // least 6.
  EXPECT_GE(drifts.size(), 6u) << "right, down or both, by up to 2 pixels";
}

}  // namespace
