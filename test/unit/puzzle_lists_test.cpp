#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/random.h"
#include "shell/dispatch_test.h"
#include "shell/picture_lists.h"

namespace {

using zorbles::Lists;

// How often each list is picked for test 6 over many draws, by the name it holds.
std::map<std::string, int> Picks(int draws) {
  std::map<std::string, int> picks;
  zorbles::SeedRandom(9);
  for (int n = 0; n < draws; ++n) ++picks[zorbles::PuzzlePictures()[1]];
  return picks;
}

void SetList(zorbles::PictureList& list, const char* name) {
  list = {};
  if (*name == '\0') return;
  list[0] = " 1";
  list[1] = name;
}

TEST(PuzzleListsTest, WinnersHalfTheTimeThenBackgroundsThenExtrasAndTheRestHighScores) {
  const zorbles::PictureLists kept = Lists();
  SetList(Lists().winner, "winner");
  SetList(Lists().back, "back");
  SetList(Lists().extra, "extra");
  SetList(Lists().hs, "hs");
  std::map<std::string, int> picks = Picks(8000);
  EXPECT_NEAR(picks["winner"], 4000, 200);
  EXPECT_NEAR(picks["back"], 2000, 150);
  EXPECT_NEAR(picks["extra"], 1000, 100);
  EXPECT_NEAR(picks["hs"], 1000, 100);

  // An empty list passes its turn on; high scores is taken even when it is empty itself.
  SetList(Lists().winner, "");
  SetList(Lists().extra, "");
  picks = Picks(8000);
  EXPECT_EQ(picks.count("winner") + picks.count("extra"), 0u);
  EXPECT_NEAR(picks["back"], 4000, 200);
  EXPECT_NEAR(picks["hs"], 4000, 200);
  Lists() = kept;
}

}  // namespace
