#pragma once
// The table of the 20 best combined scores, entry 1 the best, as it lives between reading the file
// and showing the screen.
#include <array>
#include <cstdint>
#include <string>

namespace zorbles {

struct HighScoreEntry {
  std::int16_t score = -1;  // -1: an empty entry
  std::string name = std::string(15, ' ');
  std::string date = std::string(10, ' ');  // mm-dd-yyyy
  std::string time = std::string(8, ' ');   // hh:mm:ss
};

inline constexpr int kHighScoreEntries = 20;

// Entry i (1..20) is entries[i - 1].
using HighScoreTable = std::array<HighScoreEntry, kHighScoreEntries>;

// Places the score after every entry that is not lower, moving the rest down and losing the last;
// returns the entry number it got (1..20), or 0 when every entry is at least as high.
int InsertScore(HighScoreTable& table, std::int16_t score, const std::string& name, const std::string& date,
                const std::string& time);

}  // namespace zorbles
