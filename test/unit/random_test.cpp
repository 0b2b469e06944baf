/*
 * Pins down the arithmetic behind the game's random whole numbers. Seeded draws are gathered in a
 * set that shows which values can occur, while RandomBetweenFor takes a chosen fraction in place
 * of a drawn one, so that rounding and folding can be checked exactly. The generator is shared
 * state, so every test that draws from it seeds it first.
 */
#include <gtest/gtest.h>

#include <set>

#include "common/random.h"

namespace {

using zorbles::RandomBetween;
using zorbles::RandomBetweenFor;

std::set<int> Draw(std::int16_t lo, std::int16_t hi) {
  zorbles::SeedRandom(7);
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) seen.insert(RandomBetween(lo, hi));
  return seen;
}

TEST(RandomTest, RangesIncludeBothEnds) {
  EXPECT_EQ(Draw(1, 1), (std::set<int>{1}));
  EXPECT_EQ(Draw(0, 1), (std::set<int>{0, 1}));
  EXPECT_EQ(Draw(1, 4), (std::set<int>{1, 2, 3, 4}));
}

TEST(RandomTest, ReversedBoundsRunUpwardFromLo) {
  // The span is 20 - 30 + 1 = -9, and its size alone sets the fold: remainders 0 to 8 added to 30
  // give 30 to 38.
  EXPECT_EQ(Draw(30, 20), (std::set<int>{30, 31, 32, 33, 34, 35, 36, 37, 38}));
  EXPECT_EQ(Draw(10, 5), (std::set<int>{10, 11, 12, 13}));
  const std::set<int> sizes = Draw(60, 40);
  EXPECT_EQ(*sizes.begin(), 60);
  EXPECT_EQ(*sizes.rbegin(), 78);
}

TEST(RandomTest, FractionIsScaledBy32767RoundedAndFoldedByTheSpan) {
  struct Case {
    float fraction;
    std::int16_t lo, hi, result;
  };
  const Case cases[] = {
      {0.99999f, 0, 9, 7},            // 32767 mod 10
      {0.0f, 5, 9, 5},
      {0.5f, 0, 1, 0},                // 16383.5 rounds to the even 16384
      {0.99999f, 60, 40, 71},         // larger bound first: 60 + 32767 mod 19
      {0.99999f, -5, 5, 4},           // -5 + 32767 mod 11
      {0.99999f, 32767, 0, -32768},   // 32767 + 1, kept to its low 16 bits
      {0.3f, 7, 7, 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RandomBetweenFor(c.fraction, c.lo, c.hi), c.result) << c.fraction << " " << c.lo << ".." << c.hi;
}

TEST(RandomTest, FractionsStayBelowOne) {
  zorbles::SeedRandom(1);
  for (int i = 0; i < 100000; ++i) {
    const float r = zorbles::RandomFraction();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
  }
}

TEST(RandomTest, TheSameSeedReplaysTheSameDraws) {
  zorbles::SeedRandom(42);
  const int a = RandomBetween(0, 10000), b = RandomBetween(0, 10000);
  zorbles::SeedRandom(42);
  // Two draws are compared, in order, because one match would not show that the sequence goes on
  // alike.
  EXPECT_EQ(RandomBetween(0, 10000), a);
  EXPECT_EQ(RandomBetween(0, 10000), b);
}

}  // namespace
