// The hall's store in PostgreSQL, for several hall processes sharing one database: the same
// tables and behaviour as the SQLite store, connections from a pool, and verification claimed by
// one process at a time through a lock the server drops when that process's connection ends.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "hall/server/postgres_db.h"
#include "hall/server/store.h"

namespace zorbles::hall {

class PostgresStore final : public Store {
 public:
  // Connects to `target` (a postgresql:// URI) and brings its schema up to date.
  explicit PostgresStore(std::string target);

  AddedSubmission AddSubmission(std::string_view journal, std::string_view address) override;
  std::optional<std::string> FindJournal(std::string_view journal) override;
  std::optional<SubmissionState> Submission(const std::string& id) override;
  std::optional<std::string> Journal(const std::string& id) override;
  std::optional<std::string> ListedJournal(const std::string& id) override;
  std::vector<std::string> PendingIds() override;  // those no process has claimed
  bool ReopenRefused(const std::string& id) override;
  void RecordVerdict(const std::string& id, const Verdict& verdict) override;
  std::vector<ListedEntry> Scores(const ScoreQuery& query) override;
  bool RemoveEntry(const std::string& session, int run) override;
  std::uint32_t DaySeed(const std::string& day,
                        const std::function<std::uint32_t()>& draw) override;
  std::unique_ptr<VerificationClaim> Claim(const std::string& id) override;

 private:
  class Lease;
  class HeldClaim;
  // A connection of the pool, waiting while all are busy; a claim's connection is counted apart,
  // as the queue's workers bound the claims.
  Lease Connection(bool forClaim = false);

  std::string target_;
  std::mutex idleMutex_;
  std::condition_variable idleWake_;
  std::vector<std::unique_ptr<PgConnection>> idle_;
  std::size_t busy_ = 0;  // connections out of the pool, claims' aside
};

}  // namespace zorbles::hall
