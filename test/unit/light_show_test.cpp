/*
 * Checks a random light display from its parts up to the whole show: growing streaks in an image,
 * drawing that image into the quarters of the screen, placing panels, and running until a key or
 * mouse press. The parts get an image or a seed directly, while the full runs take scripted input
 * and are judged by page 0, the clock and the trace. Since the outcome is random, the tests check
 * ranges and properties over many seeds or passes instead of exact pictures.
 */
#include "skilltests/light_show.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "common/game_state.h"
#include "common/random.h"
#include "platform/kit/clock.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "skilltests/light_show_panels.h"
#include "skilltests/light_show_streaks.h"
#include "support/game_fixture.h"

namespace {

using zorbles::G;
using zorbles::kStreakWidth;
using zorbles::StreakImage;

class LightShowTest : public testing_support::GameTest {
 protected:
  // Reads page 0 directly, whichever page is active, so a test must draw there.
  static int Pixel(int x, int y) { return kit::Kit().pages[0]->at(static_cast<std::size_t>(y * 320 + x)); }
  static int Byte(const StreakImage& image, int row, int column) { return image[static_cast<std::size_t>(row * kStreakWidth + column)]; }
};

TEST_F(LightShowTest, EachRowGrowsAStreakOfOneColourOverItsEnd) {
  zorbles::SeedRandom(3);
  zorbles::StreakGrowth growth;
  std::set<int> divisors;
  for (int pass = 0; pass < 40; ++pass) {
    // The image is new in each pass while growth carries over, so what is found below comes from a
    // single growth step.
    StreakImage image{};
    zorbles::GrowStreaks(image, growth);
    ASSERT_GE(growth.divisor, 2);
    ASSERT_LE(growth.divisor, 6);
    divisors.insert(growth.divisor);
    const int w = kStreakWidth / growth.divisor;
    ASSERT_GE(growth.offset, 0);
    ASSERT_LT(growth.offset, w);
    for (int row = 0; row < zorbles::kStreakHeight; ++row) {
      const int colour = Byte(image, row, kStreakWidth - 1);
      int length = 0;
      while (length < kStreakWidth && Byte(image, row, kStreakWidth - 1 - length) == colour) ++length;
      // A last byte of 0 leaves nothing to measure, because colour 0 cannot be told from the
      // cleared image.
      if (colour == 0) continue;
      // Streaks are made of whole steps of divisor bytes, at most w - offset of them. With divisor
      // 3 the length can be 3, 6 or 9, but not 4.
      EXPECT_EQ(length % growth.divisor, 0) << "row " << row;
      EXPECT_LE(length, (w - growth.offset) * growth.divisor);
      for (int column = 0; column < kStreakWidth - length; ++column) ASSERT_EQ(Byte(image, row, column), 0);
    }
  }
  EXPECT_GT(divisors.size(), 2u) << "the streaks change their step";
}

TEST_F(LightShowTest, TheStreaksFillMirroredQuadrantsAndColourZeroLetsTheScreenThrough) {
  StreakImage image{};
  kit::SetActivePage(0);
  kit::SetColor(7);
  kit::FillRect(0, 319, 0, 199);
  zorbles::DrawStreaks(image);
  for (int y = 0; y < 200; y += 7)
    for (int x = 0; x < 320; x += 3) ASSERT_EQ(Pixel(x, y), 7) << "an empty image draws nothing";

  // The values run from 1 to 250 and leave out 0, the see-through colour, so a drawn quarter has
  // no gaps. Neighbouring bytes differ, which shows up a shift or a missing mirror.
  for (int row = 0; row < 100; ++row)
    for (int column = 0; column < kStreakWidth; ++column)
      image[static_cast<std::size_t>(row * kStreakWidth + column)] = static_cast<std::uint8_t>(1 + (row * 7 + column) % 250);
  bool leftDrawn = false, leftKept = false;
  // The left quarters appear by chance, so several draws are made to see both outcomes. Erasing
  // each time keeps an earlier draw from being taken for a new one.
  for (int draw = 0; draw < 8; ++draw) {
    kit::SetColor(0);
    kit::EraseActivePage();
    zorbles::DrawStreaks(image);
    for (int row = 0; row < 100; ++row)
      for (int i = 0; i < kStreakWidth; ++i) {
        const int mirrored = Byte(image, row, kStreakWidth - 1 - i);
        // Image row 0 lands at the bottom of the quarter, y 99 or 199, and the last image column
        // lands on x 160, so the streak ends meet at the centre.
        ASSERT_EQ(Pixel(160 + i, 99 - row), mirrored) << "upper right, row " << row << " column " << i;
        ASSERT_EQ(Pixel(160 + i, 199 - row), mirrored) << "lower right";
      }
    for (int top : {99, 199}) {
      // This pixel shows image byte (0, 0), which is 1, so it alone tells whether the quarter was
      // drawn. The loop below then expects the whole quarter to agree, unmirrored.
      const bool drawn = Pixel(0, top) != 0;
      (drawn ? leftDrawn : leftKept) = true;
      for (int row = 0; row < 100; ++row)
        for (int i = 0; i < kStreakWidth; ++i) ASSERT_EQ(Pixel(i, top - row), drawn ? Byte(image, row, i) : 0);
    }
  }
  EXPECT_TRUE(leftDrawn && leftKept) << "the left quarters are drawn at random";
}

// Below a panel ending on rows 168..182 no panel can be chosen; everywhere else the choice ends.
TEST_F(LightShowTest, TheNextPanelIsAlwaysChosenOrTheChartEnds) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    zorbles::SeedRandom(seed);
    for (int bottom = 0; bottom <= 240; ++bottom) {
      const std::optional<zorbles::PanelRect> next = zorbles::NextPanel(bottom);
      // Gap and height are at least 16 each. After 167 a panel can just run from 183 to 199, but
      // after 168 it would start at 184 and end at 200, past the last row.
      if (bottom >= 168 && bottom <= 182) {
        EXPECT_FALSE(next) << bottom;
        continue;
      }
      ASSERT_TRUE(next) << bottom;
      EXPECT_GE(next->y1 - bottom, 16);
      EXPECT_LE(next->y1 - bottom, 32);
      // For a panel pushed off the screen y2 can lie above y1: after 240, y1 is at least 256 while
      // y2 stays within 199. Hence the absolute value.
      EXPECT_GE(std::abs(next->y2 - next->y1), 16);
      EXPECT_LE(next->y2, 199);
      EXPECT_GE(next->x2 - next->x1, 40);
      EXPECT_EQ(next->Fits(), next->y1 <= 199) << "one pushed off the screen is skipped";
    }
  }
}

TEST_F(LightShowTest, ChartsOfUpToThreePanelsAlwaysComeToAnEnd) {
  G().soundOn = G().FALSE;
  kit::SetActivePage(0);
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    zorbles::SeedRandom(seed);
    ASSERT_FALSE(zorbles::DrawPanelChart()) << "no press, so the chart ends by itself";
    const zorbles::PanelRect first = zorbles::FirstPanel();
    EXPECT_GE(first.y2 - first.y1, 16);
    // An end at 112 or above stays clear of 168, so a next panel can be chosen after the first.
    EXPECT_LE(first.y2, 112);
    EXPECT_GE(first.x2 - first.x1, 40);
  }
}

TEST_F(LightShowTest, TheFirstPassDrawsNoStreaksAndAKeyEndsTheShowAfterItsPass) {
  // The key is there from the start, yet the first pass still has to finish, which the lit points
  // below confirm.
  Start("at 0 key x\n");
  zorbles::SeedRandom(11);
  G().soundOn = G().FALSE;
  zorbles::RunLightShow();
  EXPECT_EQ(G().cursorShown, G().FALSE);
  int centre = 0, lit = 0;
  for (int y = 0; y < 200; ++y) {
    // Two columns of 200 rows are counted. Streaks would light most of them, while scattered
    // points hit only a few.
    centre += (Pixel(159, y) != 0) + (Pixel(160, y) != 0);
    for (int x = 0; x < 320; ++x) lit += Pixel(x, y) != 0;
  }
  EXPECT_GT(lit, 0) << "the pass sprinkled its points";
  EXPECT_LE(lit, 1334);
  EXPECT_LT(centre, 10) << "no streaks along the centre line";
  EXPECT_EQ(trace().find("tone "), std::string::npos) << "silent with the sound off";
}

// The show as start-up runs it: sound on, panels, sirens and blips, until the mouse is pressed.
TEST_F(LightShowTest, TheShowPlaysItsSoundsUntilAPress) {
  Start("at 30 click 10 10\n");
  zorbles::SeedRandom(2);
  zorbles::RunLightShow();
  const double now = kit::SecondsSinceMidnight() - 12 * 3600;  // the fixture's day starts at noon
  EXPECT_GT(now, 30);
  EXPECT_LT(now, 30.5) << "the press ends the show at once";
  const std::string t = trace();
  EXPECT_NE(t.find("text 0 "), std::string::npos) << "a panel's rows";
  const std::regex panelRow("text 0 \\d+ \\d+ \\d+ \"(\\\\u00(d[e-f]|e[0-9a-f]|f[0-9a]))+\"");
  EXPECT_TRUE(std::regex_search(t, panelRow)) << "rows of characters 222..250";
  int tones = 0;
  for (std::size_t at = t.find("tone "); at != std::string::npos; at = t.find("tone ", at + 1)) ++tones;
  // Over 30 seconds this means more than 100 tones a second.
  EXPECT_GT(tones, 3000) << "the sound goes on the whole time";
  int centre = 0;
  for (int y = 0; y < 200; ++y) centre += Pixel(160, y) != 0;
  // More than 150 of 200 rows are lit here, against fewer than 10 in two columns after the first
  // pass: the streaks join in later passes.
  EXPECT_GT(centre, 150) << "the streaks meet the centre line";
}

}  // namespace
