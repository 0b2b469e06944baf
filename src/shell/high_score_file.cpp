/*
 * Writes the high score table as fixed-column text and reads it back. FormatHighScores joins the
 * lines of HighScoreLine; ParseHighScores splits the bytes into lines, EntryOf slices each by
 * column, and ScoreValue turns the score text into a 16-bit number. Lines that hold no entry are
 * skipped, so the entries found close up at the front of the table.
 */
#include "shell/high_score_file.h"

#include <cmath>
#include <cstdlib>

#include "shell/text_util.h"

namespace zorbles {
namespace {

// Column ranges of a line, counted from 0.
constexpr std::size_t kNameAt = 0, kNameWidth = 20;
constexpr std::size_t kScoreAt = 21, kScoreWidth = 15;
constexpr std::size_t kDateAt = 37, kDateWidth = 10;
constexpr std::size_t kTimeAt = 48, kTimeWidth = 8;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// The longest start of the text that reads as a number: a sign, digits with at most one point,
// then an exponent (E or D, an optional sign, digits) if one follows.
std::string NumberPrefix(std::string_view text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const std::size_t mantissa = at;
  at = SkipDigits(text, at);
  if (at < text.size() && text[at] == '.') at = SkipDigits(text, at + 1);
  std::string number(text.substr(mantissa, at - mantissa));
  // Text without a digit reads as 0 instead of failing. Leading blanks are not skipped here, so
  // callers trim first.
  if (number.find_first_of("0123456789") == std::string::npos) return "0";
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t end = SkipDigits(text, exponent);
    // strtod does not know the D exponent, so either letter becomes e: "-1.5D+2" gives "-1.5e+2".
    // An exponent without digits is left off: "12E" gives "12".
    if (end > exponent) number += "e" + std::string(text.substr(at + 1, end - at - 1));
  }
  if (number.front() == '.') number.insert(0, "0");
  return negative ? "-" + number : number;
}

std::string Field(const std::string& line, std::size_t at, std::size_t width) {
  return TrimText(line.substr(at, width));
}

// Reads one trimmed line into an entry, or leaves it when the line does not hold one.
std::optional<HighScoreEntry> EntryOf(const std::string& line) {
  if (line.size() < kHighScoreLineLength) return std::nullopt;
  const std::string name = Field(line, kNameAt, kNameWidth);
  const std::string score = Field(line, kScoreAt, kScoreWidth);
  const std::string date = Field(line, kDateAt, kDateWidth);
  const std::string time = Field(line, kTimeAt, kTimeWidth);
  if (name.empty() || score.empty() || date.empty() || time.empty()) return std::nullopt;
  const std::optional<std::int16_t> value = ScoreValue(score);
  if (!value) return std::nullopt;
  return HighScoreEntry{*value, FixedText(name, 15), FixedText(date, 10), FixedText(time, 8)};
}

}  // namespace

// The widths must match the columns EntryOf reads: 15 + 6 puts the score at 21, 21 + 15 + 1 the
// date at 37, and 37 + 10 + 1 the time at 48.
std::string HighScoreLine(const HighScoreEntry& entry) {
  std::string score = std::to_string(entry.score);
  return FixedText(entry.name, 15) + std::string(6, ' ') + std::string(kScoreWidth - score.size(), ' ') + score + " " +
         FixedText(entry.date, 10) + " " + FixedText(entry.time, 8);
}

std::string FormatHighScores(const HighScoreTable& table) {
  std::string text;
  for (const HighScoreEntry& entry : table) text += HighScoreLine(entry) + "\r\n";
  return text;
}

std::optional<std::int16_t> ScoreValue(std::string_view text) {
  const std::string number = NumberPrefix(text);
  // The prefix holds only a sign, digits, a point and an exponent, so strtod reads all of it.
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  if (end != number.c_str() + number.size()) return std::nullopt;
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  const double rounded = std::nearbyint(value);
  // Checked after rounding, since casting a value out of range is undefined: 32767.4 passes as
  // 32767, while 32767.5 becomes 32768 and is refused. An overflow to infinity fails here too.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

HighScoreTable ParseHighScores(std::string_view bytes, bool cutShort) {
  if (cutShort) {
    // The last line may be incomplete, so only text up to the last line end counts; with no line
    // end, nothing does.
    const std::size_t lastEnd = bytes.find_last_of("\r\n");
    bytes = bytes.substr(0, lastEnd == std::string_view::npos ? 0 : lastEnd + 1);
  }
  HighScoreTable table{};
  int n = 0;
  std::size_t at = 0;
  while (at < bytes.size() && n < kHighScoreEntries) {
    std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string line = TrimText(std::string(bytes.substr(at, end - at)));
    at = end;
    // CR, LF and CR LF each end one line. Blank lines yield no entry and take no place in the
    // table.
    if (at < bytes.size() && bytes[at] == '\r') ++at;
    if (at < bytes.size() && bytes[at] == '\n') ++at;
    if (const std::optional<HighScoreEntry> entry = EntryOf(line)) table[n++] = *entry;
  }
  return table;
}

}  // namespace zorbles
