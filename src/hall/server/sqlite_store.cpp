/*
 * Keeps submissions, their entries and the day seeds in one SQLite file. Writes go through a
 * single connection under a mutex, each in its own transaction, while reads borrow connections
 * from a pool and, thanks to the write-ahead log, go on beside the writer. A submission starts as
 * pending, and a verdict settles it and lists its entries in the same transaction. A background
 * thread copies the log into the database after commits, so that no request has to wait for that
 * work.
 */
#include "hall/server/sqlite_store.h"

#include <cstdio>
#include <utility>

#include "hall/server/digest.h"
#include "hall/server/sqlite_schema.h"
#include "hall/server/store_values.h"

namespace zorbles::hall {

namespace {

// Both settings belong to a connection, not to the file, so the writer and every reader must pass
// through here.
void Configure(SqliteConnection& connection) {
  // FULL: a commit is on the disk before the answer goes out, even if the machine loses power.
  connection.Execute("PRAGMA synchronous = FULL");
  // SQLite does not enforce REFERENCES unless asked.
  connection.Execute("PRAGMA foreign_keys = ON");
}

// EntryOfRow reads these by position: change the order in both together.
constexpr const char* kEntryColumns =
    "SELECT session, run, name, score, date, time, player, submission FROM entries ";

ListedEntry EntryOfRow(const SqliteStatement& row) {
  ListedEntry entry;
  entry.session = row.Text(0);
  entry.run = static_cast<int>(row.Number(1));
  entry.name = row.Text(2);
  entry.score = static_cast<long>(row.Number(3));
  entry.date = row.Text(4);
  entry.time = row.Text(5);
  entry.player = PlayerFromText(row.Text(6));
  entry.submission = row.Text(7);
  return entry;
}

}  // namespace

// Lends out one read connection and puts it back in the pool when destroyed. Declare it before the
// statements that use it, so that they are finalized before another thread can take the
// connection.
class SqliteStore::ReaderLease {
 public:
  ReaderLease(SqliteStore& store, std::unique_ptr<SqliteConnection> connection)
      : store_(store), connection_(std::move(connection)) {}
  ~ReaderLease() {
    std::lock_guard lock(store_.readersMutex_);
    store_.idleReaders_.push_back(std::move(connection_));
  }
  ReaderLease(const ReaderLease&) = delete;
  ReaderLease& operator=(const ReaderLease&) = delete;
  sqlite3* Handle() const { return connection_->Handle(); }

 private:
  SqliteStore& store_;
  std::unique_ptr<SqliteConnection> connection_;
};

// The schema is in place before any reader can open the file. The thread starts last: if an
// earlier step throws, the destructor does not run and nothing would join it. Automatic
// checkpoints are off because they would run inside a commit, making that request pay for them.
SqliteStore::SqliteStore(const std::filesystem::path& file) : file_(file), writer_(file) {
  writer_.Execute("PRAGMA journal_mode = WAL");
  writer_.Execute("PRAGMA wal_autocheckpoint = 0");
  Configure(writer_);
  MigrateSchema(writer_);
  checkpointer_ = std::thread([this] { Checkpoint(); });
}

SqliteStore::~SqliteStore() {
  {
    // Set under the mutex, or the thread could test the flag, miss the change and then sleep
    // through the wake-up.
    std::lock_guard lock(checkpointMutex_);
    closing_ = true;
  }
  checkpointWake_.notify_one();
  checkpointer_.join();
}

// Call after the transaction has committed. Several commits before the thread wakes fold into one
// flag and one checkpoint.
void SqliteStore::Committed() {
  {
    std::lock_guard lock(checkpointMutex_);
    commitsSinceCheckpoint_ = true;
  }
  checkpointWake_.notify_one();
}

// Body of the checkpointer thread. It has its own connection, so it needs neither the writer's
// mutex nor a reader from the pool.
void SqliteStore::Checkpoint() {
  std::unique_ptr<SqliteConnection> connection;
  try {
    connection = std::make_unique<SqliteConnection>(file_);
  } catch (const StoreError& error) {
    std::fprintf(stderr, "zorbles-hall: the log will not be checkpointed: %s\n", error.what());
    return;
  }
  std::unique_lock lock(checkpointMutex_);
  while (!closing_) {
    checkpointWake_.wait(lock, [&] { return closing_ || commitsSinceCheckpoint_; });
    // Cleared before the copying starts: a commit that lands during it sets the flag again and
    // gets another round.
    commitsSinceCheckpoint_ = false;
    // Released during the disk work, so that Committed never waits for it.
    lock.unlock();
    // PASSIVE: copies what no reader still needs, never waiting for them or the writer. A
    // failure only leaves the log longer; the next commit tries again.
    sqlite3_wal_checkpoint_v2(connection->Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                              nullptr);
    lock.lock();
  }
}

// Never waits for a connection: with none idle it opens another, so the pool grows to the largest
// number of reads that ran at once. Opening happens outside the mutex, to keep other readers
// moving.
SqliteStore::ReaderLease SqliteStore::Reader() {
  std::unique_ptr<SqliteConnection> connection;
  {
    std::lock_guard lock(readersMutex_);
    if (!idleReaders_.empty()) {
      connection = std::move(idleReaders_.back());
      idleReaders_.pop_back();
    }
  }
  if (!connection) {
    connection = std::make_unique<SqliteConnection>(file_);
    Configure(*connection);
  }
  return ReaderLease(*this, std::move(connection));
}

// The id is the start of the journal's SHA-256, so sending the same bytes again gives the same id,
// adds no row and leaves the first address and time in place.
AddedSubmission SqliteStore::AddSubmission(std::string_view journal, std::string_view address) {
  const std::string digest = Sha256Hex(journal);
  const std::string id = digest.substr(0, kSubmissionIdLength);
  std::lock_guard lock(writerMutex_);
  SqliteTransaction transaction(writer_);
  SqliteStatement insert(writer_.Handle(),
                         "INSERT INTO submissions (id, digest, journal, address, received) "
                         "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (digest) DO NOTHING");
  insert.Bind(1, id).Bind(2, digest).BindBlob(3, journal).Bind(4, address).Bind(5, UtcNow()).Run();
  // Zero when the digest was already there. The count belongs to the connection's latest write, so
  // read it before running another.
  const bool isNew = sqlite3_changes(writer_.Handle()) > 0;
  transaction.Commit();
  Committed();
  return {id, isNew};
}

std::optional<std::string> SqliteStore::FindJournal(std::string_view journal) {
  auto reader = Reader();
  SqliteStatement query(reader.Handle(), "SELECT id FROM submissions WHERE digest = ?1");
  query.Bind(1, Sha256Hex(journal));
  if (!query.Step()) return std::nullopt;
  return query.Text(0);
}

std::optional<SubmissionState> SqliteStore::Submission(const std::string& id) {
  auto reader = Reader();
  SqliteStatement query(reader.Handle(), "SELECT status, reason FROM submissions WHERE id = ?1");
  query.Bind(1, id);
  if (!query.Step()) return std::nullopt;
  SubmissionState state;
  state.id = id;
  const std::string status = query.Text(0);
  // The schema's CHECK allows just three words, so what is left here is 'pending'.
  state.status = status == "accepted"   ? SubmissionStatus::Accepted
                 : status == "refused" ? SubmissionStatus::Refused
                                       : SubmissionStatus::Pending;
  state.reason = query.Text(1);
  SqliteStatement entries(
      reader.Handle(),
      std::string(kEntryColumns) + "WHERE submission = ?1 AND removed = 0 ORDER BY run");
  entries.Bind(1, id);
  while (entries.Step()) state.entries.push_back(EntryOfRow(entries));
  return state;
}

std::optional<std::string> SqliteStore::Journal(const std::string& id) {
  auto reader = Reader();
  SqliteStatement query(reader.Handle(), "SELECT journal FROM submissions WHERE id = ?1");
  query.Bind(1, id);
  if (!query.Step()) return std::nullopt;
  return query.Text(0);
}

// Gives the journal only while at least one of its entries is still listed. Pending and refused
// submissions have no entries, and once the last entry is removed the journal is withheld too.
std::optional<std::string> SqliteStore::ListedJournal(const std::string& id) {
  auto reader = Reader();
  SqliteStatement query(reader.Handle(),
                        "SELECT journal FROM submissions WHERE id = ?1 AND EXISTS "
                        "(SELECT 1 FROM entries WHERE submission = ?1 AND removed = 0)");
  query.Bind(1, id);
  if (!query.Step()) return std::nullopt;
  return query.Text(0);
}

std::vector<std::string> SqliteStore::PendingIds() {
  auto reader = Reader();
  SqliteStatement query(reader.Handle(),
                        "SELECT id FROM submissions WHERE status = 'pending' ORDER BY rowid");
  std::vector<std::string> ids;
  while (query.Step()) ids.push_back(query.Text(0));
  return ids;
}

// RecordVerdict settles only pending rows, so this is what lets a refused submission be judged
// again. An accepted one is left alone, and false is returned for it as for an unknown id.
bool SqliteStore::ReopenRefused(const std::string& id) {
  std::lock_guard lock(writerMutex_);
  SqliteTransaction transaction(writer_);
  SqliteStatement reopen(writer_.Handle(),
                         "UPDATE submissions SET status = 'pending', reason = '' "
                         "WHERE id = ?1 AND status = 'refused'");
  reopen.Bind(1, id).Run();
  const bool reopened = sqlite3_changes(writer_.Handle()) > 0;
  transaction.Commit();
  return reopened;
}

void SqliteStore::RecordVerdict(const std::string& id, const Verdict& verdict) {
  std::lock_guard lock(writerMutex_);
  SqliteTransaction transaction(writer_);
  SqliteStatement settle(writer_.Handle(),
                         "UPDATE submissions SET status = ?2, reason = ?3, session = ?4, "
                         "player = ?5, version = ?6, seed = ?7, start_day = ?8 "
                         "WHERE id = ?1 AND status = 'pending'");
  settle.Bind(1, id)
      .Bind(2, verdict.accepted ? "accepted" : "refused")
      .Bind(3, verdict.accepted ? std::string() : verdict.reason)
      .Bind(4, verdict.session)
      .Bind(5, PlayerText(verdict.player))
      .Bind(6, verdict.version)
      .Bind(7, verdict.seed)
      .Bind(8, verdict.startDay)
      .Run();
  // Returning without a commit rolls back a transaction that changed nothing. A second verdict for
  // the same submission therefore has no effect.
  if (sqlite3_changes(writer_.Handle()) == 0) return;  // unknown, or settled already
  if (verdict.accepted) {
    // A run already listed keeps its first row. If a session was accepted with runs 1 and 2 and a
    // longer journal brings 1 to 3, only run 3 is added, and the others stay with the earlier
    // submission.
    SqliteStatement list(writer_.Handle(),
                         "INSERT INTO entries (session, run, submission, player, name, score, "
                         "date, time, day) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
                         "ON CONFLICT (session, run) DO NOTHING");
    for (const HallEntry& entry : verdict.entries) {
      list.Bind(1, verdict.session)
          .Bind(2, static_cast<long long>(entry.run))
          .Bind(3, id)
          .Bind(4, PlayerText(verdict.player))
          .Bind(5, Trimmed(entry.name))
          .Bind(6, static_cast<long long>(entry.score))
          .Bind(7, entry.date)
          .Bind(8, entry.time)
          .Bind(9, DayOfDate(entry.date))
          .Run();
      // SQLite refuses new values on a statement that has run until it is reset.
      list.Reset();
    }
  }
  transaction.Commit();
  Committed();
}

// One fixed query serves every mix of filters: a filter bound as NULL makes its condition true for
// all rows. The player test compares 0 or 1, so asking for the computer also brings the 'headless'
// entries. The daily filter keeps submissions whose seed equals the one stored for that day. Equal
// scores go to the earlier day, then the earlier time.
std::vector<ListedEntry> SqliteStore::Scores(const ScoreQuery& query) {
  auto reader = Reader();
  SqliteStatement rows(
      reader.Handle(),
      std::string(kEntryColumns) +
          "WHERE removed = 0 AND (player = 'person') = ?1 "
          "AND (?2 IS NULL OR name = ?2 COLLATE NOCASE) AND (?3 IS NULL OR day = ?3) "
          "AND (?5 IS NULL OR submission IN (SELECT submissions.id FROM submissions "
          "JOIN day_seeds ON submissions.seed = day_seeds.seed WHERE day_seeds.day = ?5)) "
          "ORDER BY score DESC, day, time, session, run LIMIT ?4");
  rows.Bind(1, query.computer ? 0LL : 1LL);
  if (query.name) {
    rows.Bind(2, Trimmed(*query.name));
  } else {
    rows.BindNull(2);
  }
  if (query.day) {
    rows.Bind(3, *query.day);
  } else {
    rows.BindNull(3);
  }
  rows.Bind(4, static_cast<long long>(query.limit));
  if (query.daily) {
    rows.Bind(5, *query.daily);
  } else {
    rows.BindNull(5);
  }
  std::vector<ListedEntry> entries;
  while (rows.Step()) entries.push_back(EntryOfRow(rows));
  return entries;
}

// Marks the row instead of deleting it: the session and run stay taken, so a later submission
// cannot list the entry again. Removing it twice returns false the second time.
bool SqliteStore::RemoveEntry(const std::string& session, int run) {
  std::lock_guard lock(writerMutex_);
  SqliteTransaction transaction(writer_);
  SqliteStatement remove(writer_.Handle(),
                         "UPDATE entries SET removed = 1 WHERE session = ?1 AND run = ?2 "
                         "AND removed = 0");
  remove.Bind(1, session).Bind(2, static_cast<long long>(run)).Run();
  const bool removed = sqlite3_changes(writer_.Handle()) > 0;
  transaction.Commit();
  return removed;
}

// The first caller for a day fixes its seed, and later ones get the stored number. The write lock
// spans the lookup and the insert, so two processes cannot each keep their own. `draw` runs inside
// this transaction and must not write to the store.
std::uint32_t SqliteStore::DaySeed(const std::string& day,
                                   const std::function<std::uint32_t()>& draw) {
  std::lock_guard lock(writerMutex_);
  SqliteTransaction transaction(writer_);
  SqliteStatement kept(writer_.Handle(), "SELECT seed FROM day_seeds WHERE day = ?1");
  kept.Bind(1, day);
  if (kept.Step()) return static_cast<std::uint32_t>(std::stoul(kept.Text(0)));
  const std::uint32_t seed = draw();
  SqliteStatement keep(writer_.Handle(), "INSERT INTO day_seeds (day, seed) VALUES (?1, ?2)");
  // Stored as decimal text, the form Scores compares with a submission's seed.
  keep.Bind(1, day).Bind(2, std::to_string(seed)).Run();
  transaction.Commit();
  Committed();
  return seed;
}

}  // namespace zorbles::hall
