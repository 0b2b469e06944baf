// What the hall keeps: submissions (each one journal), their verdicts and the entries they listed.
// The server talks to a Store only, so another database can stand beside SQLite.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hall/verify/verification.h"

namespace zorbles::hall {

enum class SubmissionStatus { Pending, Accepted, Refused };

// One listed entry: a run end of a session that inserted this score into the program's table.
struct ListedEntry {
  std::string session;
  int run = 0;
  std::string name;
  long score = 0;
  std::string date;  // MM-DD-YYYY, as the program wrote it
  std::string time;  // HH:MM:SS
  Player player = Player::Person;
  std::string submission;  // the submission whose journal proved it
};

struct SubmissionState {
  std::string id;
  SubmissionStatus status = SubmissionStatus::Pending;
  std::string reason;
  std::vector<ListedEntry> entries;  // the entries this submission listed, in run order
};

struct AddedSubmission {
  std::string id;
  bool isNew = false;  // false: the same journal was already here under this id
};

// People's table, or the computer player's and the headless host's; at most `limit` best.
struct ScoreQuery {
  bool computer = false;
  std::optional<std::string> name;  // the name as written, blanks trimmed, any letter case
  std::optional<std::string> day;   // YYYY-MM-DD of the entry's date
  // YYYY-MM-DD: only entries of journals that began on that UTC day's seed (its daily table)
  std::optional<std::string> daily;
  int limit = 100;
};

// Held while this process verifies a submission; let go when destroyed or when the process dies.
class VerificationClaim {
 public:
  virtual ~VerificationClaim() = default;
};

class Store {
 public:
  virtual ~Store() = default;
  // Claims a pending submission for verification here; empty when it is settled or another hall
  // process holds it. A store only one process opens needs no more than this.
  virtual std::unique_ptr<VerificationClaim> Claim(const std::string& /*id*/) {
    return std::make_unique<VerificationClaim>();
  }
  // Returns once the submission is durable: an acknowledged one survives a kill of the process.
  virtual AddedSubmission AddSubmission(std::string_view journal, std::string_view address) = 0;
  // The id a journal already has, if it was submitted before.
  virtual std::optional<std::string> FindJournal(std::string_view journal) = 0;
  virtual std::optional<SubmissionState> Submission(const std::string& id) = 0;
  virtual std::optional<std::string> Journal(const std::string& id) = 0;
  // The journal of a submission that lists at least one entry still shown.
  virtual std::optional<std::string> ListedJournal(const std::string& id) = 0;
  virtual std::vector<std::string> PendingIds() = 0;
  // Makes a refused submission pending again, for another verification; false when it was not
  // refused. A refusal may come from the hall's own trouble (no child process, a full disk).
  virtual bool ReopenRefused(const std::string& id) = 0;
  // Settles a pending submission and lists the verdict's entries whose session and run are not
  // listed yet, all in one transaction.
  virtual void RecordVerdict(const std::string& id, const Verdict& verdict) = 0;
  virtual std::vector<ListedEntry> Scores(const ScoreQuery& query) = 0;
  // Hides an entry for good: a later journal of its session does not list it again.
  virtual bool RemoveEntry(const std::string& session, int run) = 0;
  // The seed of a UTC day (YYYY-MM-DD). The first call of the day calls `draw` and keeps what it
  // gives; every later call, from any hall sharing the store, answers that one.
  virtual std::uint32_t DaySeed(const std::string& day, const std::function<std::uint32_t()>& draw) = 0;
};

}  // namespace zorbles::hall
