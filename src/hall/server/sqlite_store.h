// The hall's store in one SQLite file (WAL): one writer connection, readers from a small pool.
#pragma once

#include <filesystem>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "hall/server/sqlite_db.h"
#include "hall/server/store.h"

namespace zorbles::hall {

class SqliteStore final : public Store {
 public:
  // Opens or makes `file` and brings its schema up to date.
  explicit SqliteStore(const std::filesystem::path& file);
  ~SqliteStore() override;

  AddedSubmission AddSubmission(std::string_view journal, std::string_view address) override;
  std::optional<std::string> FindJournal(std::string_view journal) override;
  std::optional<SubmissionState> Submission(const std::string& id) override;
  std::optional<std::string> Journal(const std::string& id) override;
  std::optional<std::string> ListedJournal(const std::string& id) override;
  std::vector<std::string> PendingIds() override;
  bool ReopenRefused(const std::string& id) override;
  void RecordVerdict(const std::string& id, const Verdict& verdict) override;
  std::vector<ListedEntry> Scores(const ScoreQuery& query) override;
  bool RemoveEntry(const std::string& session, int run) override;
  std::uint32_t DaySeed(const std::string& day,
                        const std::function<std::uint32_t()>& draw) override;

 private:
  class ReaderLease;
  ReaderLease Reader();
  void Committed();
  void Checkpoint();

  std::filesystem::path file_;
  std::mutex writerMutex_;
  SqliteConnection writer_;
  std::mutex readersMutex_;
  std::vector<std::unique_ptr<SqliteConnection>> idleReaders_;
  // The log is copied into the database by a thread of its own, so no commit waits for it.
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool commitsSinceCheckpoint_ = false;
  bool closing_ = false;
  std::thread checkpointer_;
};

}  // namespace zorbles::hall
