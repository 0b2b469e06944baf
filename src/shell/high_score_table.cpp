/*
 * Finds the first entry lower than the new score, opens a gap there and stores the new entry at
 * fixed field widths.
 */
#include "shell/high_score_table.h"

#include "shell/text_util.h"

namespace zorbles {

int InsertScore(HighScoreTable& table, std::int16_t score, const std::string& name, const std::string& date,
                const std::string& time) {
  for (int i = 0; i < kHighScoreEntries; ++i) {
    if (table[i].score < score) {
      // Copies from the bottom up, so that each entry is read before it is overwritten; the other
      // direction would repeat entry i down the table.
      for (int j = kHighScoreEntries - 1; j > i; --j) table[j] = table[j - 1];
      table[i] = {score, FixedText(name, 15), FixedText(date, 10), FixedText(time, 8)};
      return i + 1;
    }
  }
  return 0;
}

}  // namespace zorbles
