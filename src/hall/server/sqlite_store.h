// The hall's store in one SQLite file (WAL): one writer connection, readers from a small pool.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "hall/server/sqlite_db.h"
#include "hall/server/store.h"

namespace zorbles::hall {

class SqliteStore final : public Store {
 public:
  // Opens or makes `file` and brings its schema up to date.
  explicit SqliteStore(const std::filesystem::path& file);

  AddedSubmission AddSubmission(std::string_view journal, std::string_view address) override;
  std::optional<std::string> FindJournal(std::string_view journal) override;
  std::optional<SubmissionState> Submission(const std::string& id) override;
  std::optional<std::string> Journal(const std::string& id) override;
  std::optional<std::string> ListedJournal(const std::string& id) override;
  std::vector<std::string> PendingIds() override;
  void RecordVerdict(const std::string& id, const Verdict& verdict) override;
  std::vector<ListedEntry> Scores(const ScoreQuery& query) override;
  bool RemoveEntry(const std::string& session, int run) override;

 private:
  class ReaderLease;
  ReaderLease Reader();

  std::filesystem::path file_;
  std::mutex writerMutex_;
  SqliteConnection writer_;
  std::mutex readersMutex_;
  std::vector<std::unique_ptr<SqliteConnection>> idleReaders_;
};

}  // namespace zorbles::hall
