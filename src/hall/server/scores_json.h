// The hall's answers as JSON.
#pragma once

#include <string>
#include <vector>

#include "hall/server/store.h"

namespace zorbles::hall {

const char* StatusName(SubmissionStatus status);
std::string SubmissionJson(const SubmissionState& state);
// `entries` must already be in board order: each rank is just the position in the list, from 1.
std::string ScoresJson(const std::vector<ListedEntry>& entries, const ScoreQuery& query);
std::string ErrorJson(const std::string& reason);

}  // namespace zorbles::hall
