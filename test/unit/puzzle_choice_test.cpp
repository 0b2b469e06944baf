#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "common/random.h"
#include "shell/picture_lists.h"
#include "shell/text_util.h"
#include "skilltests/puzzle_picture.h"

namespace {

using zorbles::ChoosePuzzlePicture;
using zorbles::LastPuzzlePicture;
using zorbles::PictureList;

PictureList ListOf(std::initializer_list<const char*> names) {
  PictureList list;
  int n = 0;
  for (const char* name : names) list[static_cast<std::size_t>(++n)] = name;
  if (n > 0) list[0] = zorbles::SignedText(n);
  return list;
}

// The names chosen over many seeds.
std::set<std::string> Chosen(const PictureList& list) {
  std::set<std::string> names;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    zorbles::SeedRandom(seed);
    LastPuzzlePicture().clear();
    const auto name = ChoosePuzzlePicture(list);
    names.insert(name ? *name : "<none>");
  }
  return names;
}

TEST(PuzzleChoiceTest, ThePanelPictureInAnyCapitalsIsNeverTakenFromSeveralNames) {
  struct Case {
    PictureList list;
    std::set<std::string> chosen;
  };
  const std::vector<Case> cases = {
      {ListOf({"panel1.pcx", "a.pcx"}), {"a.pcx"}},
      {ListOf({"PANEL1.PCX", "a.pcx", "Panel1.Pcx", "b.pcx"}), {"a.pcx", "b.pcx"}},
      {ListOf({"pAnEl1.pcX", "panel1.pcx.bak", "apanel1.pcx"}), {"panel1.pcx.bak", "apanel1.pcx"}},
      // One name is taken whatever it is.
      {ListOf({"PANEL1.PCX"}), {"PANEL1.PCX"}},
      {ListOf({"one.pcx"}), {"one.pcx"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Chosen(c.list), c.chosen) << c.list[1];
}

TEST(PuzzleChoiceTest, ListsWithNothingToTakeGiveNoName) {
  // Several names that are all the panel picture count as no names at all: the shapes picture.
  for (const PictureList& list : {ListOf({}), ListOf({"panel1.pcx", "PANEL1.PCX"}),
                                  ListOf({"Panel1.pcx", "panel1.PCX", "panel1.pcx", "PANEL1.pcx"})})
    EXPECT_EQ(Chosen(list), std::set<std::string>{"<none>"}) << list[1];
}

// The previous picture of a list of one name comes again only from the fifth try on, and there
// only when a fresh fraction is 0.95 or more: each try draws the name, from the fifth on also the
// fraction.
TEST(PuzzleChoiceTest, ThePreviousPictureComesAgainOnlyFromTheFifthTry) {
  const PictureList list = ListOf({"one.pcx"});
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    zorbles::SeedRandom(seed);
    std::vector<float> fractions(400);
    for (float& f : fractions) f = zorbles::RandomFraction();
    std::size_t expectedDraws = 4;
    while (fractions[expectedDraws + 1] < 0.95f) expectedDraws += 2;
    expectedDraws += 2;

    zorbles::SeedRandom(seed);
    LastPuzzlePicture() = "one.pcx";
    ASSERT_EQ(ChoosePuzzlePicture(list), "one.pcx");
    EXPECT_EQ(zorbles::RandomFraction(), fractions[expectedDraws]) << "seed " << seed;
  }
  // The comparison is exact: another spelling of the previous name is taken at the first try.
  zorbles::SeedRandom(7);
  zorbles::RandomFraction();
  const float second = zorbles::RandomFraction();
  zorbles::SeedRandom(7);
  LastPuzzlePicture() = "ONE.PCX";
  EXPECT_EQ(ChoosePuzzlePicture(list), "one.pcx");
  EXPECT_EQ(zorbles::RandomFraction(), second);
}

TEST(PuzzleChoiceTest, OfTwoNamesThePreviousOneIsRare) {
  const PictureList list = ListOf({"a.pcx", "b.pcx"});
  int again = 0;
  for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
    zorbles::SeedRandom(seed);
    LastPuzzlePicture() = "a.pcx";
    again += ChoosePuzzlePicture(list) == "a.pcx";
  }
  // Four tries of a, then a fraction of 0.95 or more before b is drawn: about 1 in 16 * 10.
  EXPECT_LT(again, 20);
}

}  // namespace
