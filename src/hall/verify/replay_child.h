#pragma once
// The child side of a verification: it replays the submission found in its folder, with that
// folder as the game's, and writes down what each run end put into the table.
#include <string>

namespace zorbles::hall {

// The names of the child's files in its folder, shared with the parent.
inline constexpr char kSubmissionFile[] = ".submission";
inline constexpr char kOutcomeFile[] = ".outcome";
inline constexpr char kErrorFile[] = ".stderr";

// Returns the child's exit status; the outcome file holds the result as JSON.
int RunReplayChild(const std::string& folder);

}  // namespace zorbles::hall
