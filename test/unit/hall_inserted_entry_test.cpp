#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hall/verify/inserted_entry.h"
#include "shell/high_score_file.h"

namespace {

using zorbles::HighScoreTable;

// A table holding these scores from the top, named after them.
HighScoreTable TableOf(const std::vector<int>& scores) {
  HighScoreTable table{};
  for (std::size_t i = 0; i < scores.size(); ++i)
    table[i] = {static_cast<std::int16_t>(scores[i]), "P" + std::to_string(scores[i]), "12-21-2026", "10:00:00"};
  return table;
}

std::string WithInserted(HighScoreTable table, int score) {
  zorbles::InsertScore(table, static_cast<std::int16_t>(score), "ROBOT", "12-21-2026", "10:05:07");
  return zorbles::FormatHighScores(table);
}

TEST(HallInsertedEntryTest, TheEntryIsTheOneTheWrittenTableAddsToTheReadOne) {
  const std::vector<int> full(20, 500);
  const struct {
    const char* name;
    std::vector<int> before;
    int score;
    int rank;  // 0: nothing inserted
  } cases[] = {
      {"an empty table", {}, 120, 1},
      {"above a huge entry it never is", {32000, 900, 100}, 300, 3},
      {"at the top", {900, 100}, 1000, 1},
      {"below an equal score", {900, 300, 100}, 300, 3},
      {"a full table it does not reach", full, 499, 0},
      {"a full table whose last it takes", std::vector<int>(19, 600), 100, 20},
  };
  for (const auto& c : cases) {
    const HighScoreTable before = TableOf(c.before);
    const std::string read = zorbles::FormatHighScores(before);
    const auto inserted = zorbles::hall::EntryInserted(read, false, WithInserted(before, c.score));
    if (c.rank == 0) {
      EXPECT_FALSE(inserted) << c.name;
      continue;
    }
    ASSERT_TRUE(inserted) << c.name;
    EXPECT_EQ(inserted->rank, c.rank) << c.name;
    EXPECT_EQ(inserted->entry.score, c.score) << c.name;
    EXPECT_EQ(inserted->entry.name.substr(0, 5), "ROBOT") << c.name;
    EXPECT_EQ(inserted->entry.time, "10:05:07") << c.name;
  }
}

TEST(HallInsertedEntryTest, AWrittenTableThatIsNoInsertionIntoTheReadOneListsNothing) {
  const HighScoreTable before = TableOf({900, 300, 100});
  const struct {
    const char* name;
    std::string written;
  } cases[] = {
      {"the same table", zorbles::FormatHighScores(before)},
      {"two entries changed", zorbles::FormatHighScores(TableOf({32000, 31000, 900, 300, 100}))},
      {"an entry changed below the new one", [&] {
         HighScoreTable t = TableOf({900, 400, 300, 99});
         return zorbles::FormatHighScores(t);
       }()},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(zorbles::hall::EntryInserted(zorbles::FormatHighScores(before), false, c.written)) << c.name;
}

TEST(HallInsertedEntryTest, AReadCutAtItsLimitDropsItsUnfinishedLastLine) {
  const HighScoreTable before = TableOf({900, 300});
  const std::string whole = zorbles::FormatHighScores(before);
  // The read stopped inside the second line: the table the program saw held only the first.
  const std::string cut = whole.substr(0, 58 + 20);
  const auto inserted = zorbles::hall::EntryInserted(cut, true, WithInserted(TableOf({900}), 200));
  ASSERT_TRUE(inserted);
  EXPECT_EQ(inserted->rank, 2);
  EXPECT_EQ(inserted->entry.score, 200);
}

}  // namespace
