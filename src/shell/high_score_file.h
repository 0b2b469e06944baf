#pragma once
// The text of the high score file: 20 lines of 56 characters, each ended by CR LF, and how a file
// of any content, written by hand or by another program, is read back into a table.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/high_score_table.h"

namespace zorbles {

inline constexpr char kHighScoreFile[] = "ZORBLES.hi";
inline constexpr std::size_t kHighScoreLineLength = 56;

// One line without its line end: name, 6 blanks, the score right-aligned in 15, the date, the time.
std::string HighScoreLine(const HighScoreEntry& entry);
// The whole file, empty entries included.
std::string FormatHighScores(const HighScoreTable& table);

// The numeric value at the start of a text ("12abc" is 12, "abc" is 0), rounded to the nearest
// integer, an exact half to even; nothing when that does not fit 16 bits.
std::optional<std::int16_t> ScoreValue(std::string_view text);

// The entries of the file in order, at most 20: lines shorter than 56 characters once trimmed,
// lines with an empty field and lines whose score does not fit 16 bits are skipped without
// counting. `cutShort` says the bytes stop before the file's end, so their last line is not whole.
HighScoreTable ParseHighScores(std::string_view bytes, bool cutShort);

}  // namespace zorbles
