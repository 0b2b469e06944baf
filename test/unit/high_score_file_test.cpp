/*
 * Checks how the high score table turns into text and back, where a new score goes in it, and how
 * an entry is laid out on the screen. Line builds expected file text and Entry builds expected
 * table entries; both use the same date and time by default, so a parsed table can be compared
 * with either. ParseHighScores makes a table of 20 entries from text and FormatHighScores makes
 * text from a table, which lets one check the other. The tests hand strings and tables over as
 * arguments and share no variables, so their order does not matter.
 */
#include "shell/high_score_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/high_score_screen.h"
#include "shell/high_score_table.h"
#include "shell/text_util.h"

namespace {

using zorbles::HighScoreEntry;
using zorbles::HighScoreTable;

// A file line built column by column, apart from the code under test.
std::string Line(const std::string& name, const std::string& score, const std::string& date = "12-20-2026",
                 const std::string& time = "12:00:05") {
  // The name takes 21 columns, the score is set to the right in 15, then come a blank, 10 columns
  // of date, a blank and 8 of time: 56 in all. A score text over 15 characters would make the
  // unsigned subtraction wrap round, so callers must stay within that. The line end is left to the
  // caller, because some cases need an unusual one or none.
  std::string line = name;
  line.resize(21, ' ');
  line += std::string(15 - score.size(), ' ') + score + " " + date + " " + time;
  return line;
}

HighScoreEntry Entry(const std::string& name, std::int16_t score) {
  return {score, zorbles::FixedText(name, 15), "12-20-2026", "12:00:05"};
}

TEST(HighScoreFileTest, EveryLineIs56CharactersEndedByCrLf) {
  HighScoreTable table{};
  table[0] = Entry("ZORBO", 37);
  // The name fills all 15 characters and the score is the longest a 16-bit number can have, so a
  // column that shifts with its content would show here.
  table[1] = Entry("FIFTEEN LETTERS", -32768);
  const std::string text = zorbles::FormatHighScores(table);
  ASSERT_EQ(text.size(), 20u * 58);
  EXPECT_EQ(text.substr(0, 58), "ZORBO                             37 12-20-2026 12:00:05\r\n");
  EXPECT_EQ(text.substr(58, 58), "FIFTEEN LETTERS               -32768 12-20-2026 12:00:05\r\n");
  // An entry never filled in has score -1 and blank texts: 34 blanks, the -1 ending in column 36,
  // and 20 blanks more.
  const std::string empty = "                                  -1                    \r\n";
  for (std::size_t i = 2; i < 20; ++i) EXPECT_EQ(text.substr(58 * i, 58), empty) << "line " << i + 1;
}

struct ReadCase {
  const char* what;
  std::string file;
  std::vector<std::pair<std::string, int>> entries;  // name (trimmed) and score, in order
};

std::vector<ReadCase> ReadCases() {
  std::string twentyFive;
  // Scores fall from 99 to 75 as the names count up. The expected list stops at P20 with 80, so
  // P21 with 79 must not appear.
  for (int i = 1; i <= 25; ++i) twentyFive += Line("P" + std::to_string(i), std::to_string(100 - i)) + "\r\n";
  std::vector<std::pair<std::string, int>> first20;
  for (int i = 1; i <= 20; ++i) first20.push_back({"P" + std::to_string(i), 100 - i});
  return {
      {"an empty file", "", {}},
      {"a table the game wrote, empty entries skipped",
       Line("ANN", "50") + "\r\n" + Line("BOB", "37") + "\r\n" + Line("", "-1", "          ", "        ") + "\r\n",
       {{"ANN", 50}, {"BOB", 37}}},
      {"a name of 15 characters comes back whole", Line("ABCDEFGHIJKLMNO", "9") + "\r\n", {{"ABCDEFGHIJKLMNO", 9}}},
      {"12 followed by letters reads as 12", Line("ANN", "12abc") + "\r\n", {{"ANN", 12}}},
      {"a score without digits reads as 0", Line("ANN", "abc") + "\r\n", {{"ANN", 0}}},
      {"a short line is skipped without counting",
       "too short\r\n" + Line("ANN", "5").substr(0, 55) + "\r\n" + Line("BOB", "4") + "\r\n", {{"BOB", 4}}},
      {"blanks around a line are trimmed before its length counts",
       "   " + Line("ANN", "5") + "   \r\n", {{"ANN", 5}}},
      {"a line with an empty field is skipped",
       Line("", "5") + "\r\n" + Line("ANN", "", "12-20-2026") + "\r\n" + Line("BOB", "6", "          ") + "X\r\n" +
           Line("CID", "7") + "\r\n",
       {{"CID", 7}}},
      {"at most 20 entries are read", twentyFive, first20},
      {"a score beyond 16 bits is skipped and reading goes on",
       Line("ANN", "50") + "\r\n" + Line("HUGE", "99999") + "\r\n" + Line("LOW", "-32769") + "\r\n" +
           Line("FAR", "1e9") + "\r\n" + Line("BOB", "37") + "\r\n",
       {{"ANN", 50}, {"BOB", 37}}},
      {"the ends of 16 bits are kept", Line("ANN", "32767") + "\r\n" + Line("BOB", "-32768") + "\r\n",
       {{"ANN", 32767}, {"BOB", -32768}}},
      {"lines ended by LF alone or CR alone, the last one by nothing",
       Line("ANN", "3") + "\n" + Line("BOB", "2") + "\r" + Line("CID", "1"), {{"ANN", 3}, {"BOB", 2}, {"CID", 1}}},
      {"a name is taken from columns 1 to 20 and cut to 15",
       "ABCDEFGHIJKLMNOPQRS  " + Line("", "8").substr(21) + "\r\n", {{"ABCDEFGHIJKLMNO", 8}}},
  };
}

TEST(HighScoreFileTest, ReadsAFileOfAnyContentAsTheGameReadsIt) {
  for (const ReadCase& c : ReadCases()) {
    // With false the text counts as the whole file, so a last line without a line end is read as
    // well.
    const HighScoreTable table = zorbles::ParseHighScores(c.file, false);
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (i < c.entries.size()) {
        EXPECT_EQ(table[i].name, zorbles::FixedText(c.entries[i].first, 15)) << c.what << ", entry " << i + 1;
        EXPECT_EQ(table[i].score, c.entries[i].second) << c.what << ", entry " << i + 1;
        EXPECT_EQ(table[i].date, "12-20-2026") << c.what;
        EXPECT_EQ(table[i].time, "12:00:05") << c.what;
      } else {
        // The rest of the table must be empty too, which shows that a skipped line leaves no gap
        // and no half-filled entry.
        EXPECT_EQ(table[i].score, -1) << c.what << ", entry " << i + 1;
        EXPECT_EQ(table[i].name, std::string(15, ' ')) << c.what;
      }
    }
  }
}

TEST(HighScoreFileTest, WhatTheGameWritesReadsBackTheSame) {
  HighScoreTable table{};
  for (int i = 0; i < 20; ++i) table[i] = Entry("NAME " + std::to_string(i), static_cast<std::int16_t>(500 - 7 * i));
  // 0 replaces 367 in the last entry, because it is a real score and must not be taken for an
  // empty entry, which has -1.
  table[19].score = 0;
  const std::string text = zorbles::FormatHighScores(table);
  EXPECT_EQ(zorbles::FormatHighScores(zorbles::ParseHighScores(text, false)), text);
}

TEST(HighScoreFileTest, ALineCutOffByTheReadLimitIsNotRead) {
  // BOB's line has no line end but all 56 characters, so the first parse accepts it. Below, the
  // text loses its last two characters and the flag says that reading stopped at the limit.
  const std::string file = Line("ANN", "5") + "\r\n" + Line("BOB", "1234");
  const HighScoreTable whole = zorbles::ParseHighScores(file, false);
  EXPECT_EQ(whole[1].score, 1234);
  const HighScoreTable cut = zorbles::ParseHighScores(file.substr(0, file.size() - 2), true);
  EXPECT_EQ(cut[0].score, 5);
  EXPECT_EQ(cut[1].score, -1) << "BOB's line stops short of its end";
}

TEST(HighScoreFileTest, ScoreValueIsTheNumberAtTheStartRounded) {
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and .5 gives 0. D marks an exponent
  // as e does, so 15D-1 is 1.5 and gives 2. The range is checked after rounding, so 32767.4 still
  // fits. No value comes back for a number outside 16 bits, while text without a number gives 0.
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"12abc", 12},   {"abc", 0},      {"-7", -7},       {"+5", 5},      {"2.5", 2},        {"3.5", 4},
      {"-2.6", -3},    {".5", 0},       {"0.51", 1},      {"1e3", 1000},  {"15D-1", 2},      {"1e", 1},
      {"7 8", 7},      {"-", 0},        {"32767", 32767}, {"32767.4", 32767},
      {"32768", std::nullopt},          {"-32769", std::nullopt},         {"1e5", std::nullopt},
      {"123456789012345678901234567890", std::nullopt},
  };
  for (const auto& [text, value] : cases) {
    const std::optional<std::int16_t> got = zorbles::ScoreValue(text);
    if (value) {
      ASSERT_TRUE(got.has_value()) << text;
      EXPECT_EQ(*got, *value) << text;
    } else {
      // The message is only built when the check fails, and then got holds a value, so reading it
      // here is valid.
      EXPECT_FALSE(got.has_value()) << text << " read as " << *got;
    }
  }
}

TEST(HighScoreTableTest, ANewScoreGoesAfterEveryScoreNotLower) {
  HighScoreTable table{};
  EXPECT_EQ(zorbles::InsertScore(table, 0, "FIRST", "12-20-2026", "12:00:00"), 1) << "0 beats an empty entry";
  EXPECT_EQ(table[0].name, "FIRST          ");

  table = {};
  table[0] = Entry("A", 50);
  table[1] = Entry("B", 37);
  table[2] = Entry("C", 20);
  // The result is the place counted from 1. 37 does not beat B's 37, so NEW lands behind B at
  // index 2, and C moves down to index 3.
  EXPECT_EQ(zorbles::InsertScore(table, 37, "NEW", "01-02-2027", "03:04:05"), 3);
  EXPECT_EQ(table[1].name, zorbles::FixedText("B", 15));
  EXPECT_EQ(table[2].name, zorbles::FixedText("NEW", 15));
  EXPECT_EQ(table[2].date, "01-02-2027");
  EXPECT_EQ(table[2].time, "03:04:05");
  EXPECT_EQ(table[3].name, zorbles::FixedText("C", 15));
  EXPECT_EQ(table[3].score, 20);
  EXPECT_EQ(table[4].score, -1);

  HighScoreTable full{};
  // Scores run from 100 down to 81 with no empty entry left, so a new score needs at least 82 to
  // get in. Result 0 means no place, and the table must stay as it was.
  for (int i = 0; i < 20; ++i) full[i] = Entry("P" + std::to_string(i), static_cast<std::int16_t>(100 - i));
  HighScoreTable after = full;
  EXPECT_EQ(zorbles::InsertScore(after, 81, "LOW", "", ""), 0) << "81 is the lowest, and not lower";
  EXPECT_EQ(zorbles::FormatHighScores(after), zorbles::FormatHighScores(full));
  // The 90 already there is at index 10, so MID takes index 11, place 12. Everything behind moves
  // down by one: 82 goes from index 18 to 19 and 81 drops out.
  EXPECT_EQ(zorbles::InsertScore(after, 90, "MID", "", ""), 12) << "after the 90 at entry 11";
  EXPECT_EQ(after[19].score, 82) << "the old last entry is lost";
}

TEST(HighScoreScreenTest, EntryTextAndCentring) {
  // 15 characters of name, 6 digits of score with leading zeros, a date with a two-digit year and
  // 8 characters of time, with three blanks between, make 40.
  EXPECT_EQ(zorbles::HighScoreEntryText(Entry("ZORBO", 37)), "ZORBO           000037 12-20-26 12:00:05");
  EXPECT_EQ(zorbles::HighScoreEntryText(Entry("ABCDEFGHIJKLMNO", 32767)), "ABCDEFGHIJKLMNO 032767 12-20-26 12:00:05");
  EXPECT_EQ(zorbles::HighScoreEntryText(Entry("X", 0)).size(), 40u);

  // Each character is 8 pixels wide on a screen of 320. 11 characters take 88, which leaves 232
  // and starts the text at 116. 41 characters would start at -4, so the result is held at 0.
  const std::vector<std::pair<std::string, int>> centred = {
      {"High Scores", 116}, {"Click Mouse To Continue", 68}, {"", 160}, {std::string(40, 'x'), 0},
      {std::string(41, 'x'), 0}, {std::string(39, 'x'), 4},
  };
  for (const auto& [text, x] : centred) EXPECT_EQ(zorbles::CentreX(text), x) << text;
}

}  // namespace
