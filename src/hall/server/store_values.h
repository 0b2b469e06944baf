// How the stores write the values of a submission and an entry, the same in every database.
#pragma once

#include <cstddef>
#include <string>

#include "hall/verify/verification.h"

namespace zorbles::hall {

// An id is the start of the journal's digest: the same journal always gets the same id.
constexpr std::size_t kSubmissionIdLength = 24;

const char* PlayerText(Player player);
Player PlayerFromText(const std::string& text);
std::string Trimmed(const std::string& text);  // without the blanks before and after
// MM-DD-YYYY as the program writes it, to YYYY-MM-DD for filtering and ordering; empty if not.
std::string DayOfDate(const std::string& date);
std::string UtcNow();  // YYYY-MM-DDTHH:MM:SSZ

}  // namespace zorbles::hall
