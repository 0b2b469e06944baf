#pragma once
// Which entry a run end put into the table: the program read the table, inserted its score and
// wrote the table back; the entry is the one the written table holds and the read one did not.
#include <optional>
#include <string_view>

#include "shell/high_score_table.h"

namespace zorbles::hall {

struct InsertedEntry {
  int rank;  // 1..20
  HighScoreEntry entry;
};

// `read` is what the run end's read of the file returned (`cutShort` when it stopped at its
// limit), `written` what the program wrote. Nothing when the written table is not the read one
// with one entry inserted (the score did not reach the table).
std::optional<InsertedEntry> EntryInserted(std::string_view read, bool cutShort, std::string_view written);

}  // namespace zorbles::hall
