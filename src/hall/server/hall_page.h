// The hall as one plain HTML page: readable without scripts, every name escaped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hall/server/store.h"

namespace zorbles::hall {

std::string HtmlEscaped(std::string_view text);
// The table the query asks for, and beside it the day's table of the same players. With
// `playing`, the page links to the game and each entry to its run watched in the game's page.
std::string HallPageHtml(const std::vector<ListedEntry>& entries, const ScoreQuery& query,
                         const std::vector<ListedEntry>& dayEntries, const std::string& day,
                         bool playing);
// The game's page playing a listed run's journal.
std::string WatchAddress(const std::string& submission);

}  // namespace zorbles::hall
