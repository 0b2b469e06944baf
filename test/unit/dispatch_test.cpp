/*
 * Counts which picture list the puzzle draws from over 8000 draws. The lists and the random seed
 * are shared state, so they are set before each count.
 */
#include "game/dispatch_test.h"

#include <gtest/gtest.h>

#include <map>

#include "common/random.h"
#include "shell/picture_lists.h"

namespace {

using zorbles::Lists;
using zorbles::PictureList;

// The name goes at index 1, where Choices reads it; a null name gives an empty list.
PictureList ListOf(const char* name) { return name ? PictureList{" 1", name} : PictureList{}; }

// How often each list is chosen over many draws, by its first name.
std::map<std::string, int> Choices(const char* winner, const char* back, const char* extra) {
  Lists().winner = ListOf(winner);
  Lists().back = ListOf(back);
  Lists().extra = ListOf(extra);
  Lists().hs = ListOf("hs");
  zorbles::SeedRandom(3);
  std::map<std::string, int> seen;
  for (int i = 0; i < 8000; ++i) ++seen[zorbles::PuzzlePictures()[1]];
  return seen;
}

// Each list takes half of the draws that reach it: 4000, 2000, then 1000, and the last 1000 fall
// to hs.
TEST(PuzzlePicturesTest, EachListOnAnEvenDrawInTurnAndTheHighScoreListLast) {
  const std::map<std::string, int> all = Choices("winner", "back", "extra");
  EXPECT_NEAR(all.at("winner"), 4000, 200);
  EXPECT_NEAR(all.at("back"), 2000, 200);
  EXPECT_NEAR(all.at("extra"), 1000, 150);
  EXPECT_NEAR(all.at("hs"), 1000, 150);

  const std::map<std::string, int> noWinner = Choices(nullptr, "back", nullptr);
  EXPECT_NEAR(noWinner.at("back"), 4000, 200) << "an empty list is passed over";
  EXPECT_NEAR(noWinner.at("hs"), 4000, 200);
  EXPECT_EQ(Choices(nullptr, nullptr, nullptr), (std::map<std::string, int>{{"hs", 8000}}));
  Lists() = {};
}

}  // namespace
