/*
 * Compares the table read with the table written, place by place, to find the single entry
 * inserted between them.
 */
#include "hall/verify/inserted_entry.h"

#include "shell/high_score_file.h"
#include "shell/text_util.h"

namespace zorbles::hall {
namespace {

bool Same(const HighScoreEntry& a, const HighScoreEntry& b) {
  return a.score == b.score && a.name == b.name && a.date == b.date && a.time == b.time;
}

}  // namespace

std::optional<InsertedEntry> EntryInserted(std::string_view read, bool cutShort, std::string_view written) {
  const HighScoreTable before = ParseHighScores(read, cutShort);
  const HighScoreTable after = ParseHighScores(written, false);
  // Stops at the first place that differs: with A, B, C read and A, X, B written, at is 1 and X
  // gets rank 2.
  int at = 0;
  while (at < kHighScoreEntries && Same(before[at], after[at])) ++at;
  if (at == kHighScoreEntries || TrimText(after[at].name).empty()) return std::nullopt;
  // Everything below the new entry moved down by one, the last falling off.
  for (int i = at + 1; i < kHighScoreEntries; ++i)
    if (!Same(after[i], before[i - 1])) return std::nullopt;
  return InsertedEntry{at + 1, after[at]};
}

}  // namespace zorbles::hall
