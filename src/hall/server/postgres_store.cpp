#include "hall/server/postgres_store.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "hall/server/digest.h"
#include "hall/server/postgres_schema.h"
#include "hall/server/sqlite_db.h"
#include "hall/server/store_values.h"

namespace zorbles::hall {

namespace {

using Values = std::vector<PgValue>;

PgValue Text(std::string_view text) { return PgValue::Text(text); }
PgValue Number(long long number) { return PgValue::Text(std::to_string(number)); }

// PostgreSQL keeps only valid UTF-8 text; a name read from a garbled table may not be. Its bad
// bytes become U+FFFD, as the hall's answers show them from either store.
std::string ValidText(const std::string& text) {
  const std::string quoted =
      nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return nlohmann::json::parse(quoted).get<std::string>();
}

constexpr const char* kEntryColumns =
    "SELECT session, run, name, score, date, time, player, submission FROM entries ";

ListedEntry EntryOfRow(const PgResult& rows, int row) {
  ListedEntry entry;
  entry.session = rows.Text(row, 0);
  entry.run = std::stoi(rows.Text(row, 1));
  entry.name = rows.Text(row, 2);
  entry.score = std::stol(rows.Text(row, 3));
  entry.date = rows.Text(row, 4);
  entry.time = rows.Text(row, 5);
  entry.player = PlayerFromText(rows.Text(row, 6));
  entry.submission = rows.Text(row, 7);
  return entry;
}

// Enough for the request threads' short queries, few enough that several halls stay within the
// server's connections (100 by default).
constexpr std::size_t kPoolSize = 16;

// The lock of a submission's verification: a number drawn from its id, held by the connection of
// the process verifying it. Two ids sharing a number only wait for each other.
// `id` is fixed SQL (a parameter's place or a column), never input.
std::string ClaimKey(const char* id) {
  return std::string("('x' || substr(md5(") + id + "), 1, 16))::bit(64)::bigint";
}

}  // namespace

class PostgresStore::Lease {
 public:
  Lease(PostgresStore& store, std::unique_ptr<PgConnection> connection, bool counted)
      : store_(store), connection_(std::move(connection)), counted_(counted) {}
  ~Lease() {
    if (!connection_) return;  // moved away
    {
      std::lock_guard lock(store_.idleMutex_);
      if (counted_) --store_.busy_;
      // A broken connection is dropped; the next lease makes a new one.
      if (connection_->Healthy()) store_.idle_.push_back(std::move(connection_));
    }
    store_.idleWake_.notify_one();
  }
  Lease(Lease&& other) noexcept
      : store_(other.store_), connection_(std::move(other.connection_)), counted_(other.counted_) {}
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  PgConnection& operator*() const { return *connection_; }
  PgConnection* operator->() const { return connection_.get(); }

 private:
  PostgresStore& store_;
  std::unique_ptr<PgConnection> connection_;
  bool counted_;
};

class PostgresStore::HeldClaim final : public VerificationClaim {
 public:
  HeldClaim(Lease lease, std::string id) : lease_(std::move(lease)), id_(std::move(id)) {}
  PgConnection& Connection() const { return *lease_; }
  ~HeldClaim() override {
    try {
      lease_->Run(("SELECT pg_advisory_unlock(" + ClaimKey("$1") + ")").c_str(),
                  {Text(id_)});
    } catch (const StoreError&) {
      // The connection is gone, and its lock with it.
    }
  }

 private:
  Lease lease_;
  std::string id_;
};

PostgresStore::PostgresStore(std::string target) : target_(std::move(target)) {
  MigratePostgresSchema(*Connection());
}

PostgresStore::Lease PostgresStore::Connection(bool forClaim) {
  std::unique_ptr<PgConnection> connection;
  {
    std::unique_lock lock(idleMutex_);
    if (!forClaim) {
      idleWake_.wait(lock, [&] { return busy_ < kPoolSize; });
      ++busy_;
    }
    if (!idle_.empty()) {
      connection = std::move(idle_.back());
      idle_.pop_back();
    }
  }
  if (!connection) {
    try {
      connection = std::make_unique<PgConnection>(target_);
    } catch (...) {
      if (!forClaim) {
        std::lock_guard lock(idleMutex_);
        --busy_;
      }
      idleWake_.notify_one();
      throw;
    }
  }
  return Lease(*this, std::move(connection), !forClaim);
}

AddedSubmission PostgresStore::AddSubmission(std::string_view journal, std::string_view address) {
  const std::string digest = Sha256Hex(journal);
  const std::string id = digest.substr(0, kSubmissionIdLength);
  // Autocommit: the answer comes after the commit, which waits for the server's disk. Any
  // conflict, not only the digest's: two halls taking the same journal at once meet on the id.
  const PgResult inserted = Connection()->Run(
      "INSERT INTO submissions (id, digest, journal, address, received) "
      "VALUES ($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING",
      {Text(id), Text(digest), PgValue::Bytes(journal), Text(ValidText(std::string(address))),
       Text(UtcNow())});
  return {id, inserted.Changed() > 0};
}

std::optional<std::string> PostgresStore::FindJournal(std::string_view journal) {
  const PgResult found =
      Connection()->Run("SELECT id FROM submissions WHERE digest = $1", {Text(Sha256Hex(journal))});
  if (found.Rows() == 0) return std::nullopt;
  return found.Text(0, 0);
}

std::optional<SubmissionState> PostgresStore::Submission(const std::string& id) {
  auto connection = Connection();
  // One snapshot for the status and the entries, as SQLite's reader gives.
  PgTransaction transaction(*connection);
  const PgResult found =
      connection->Run("SELECT status, reason FROM submissions WHERE id = $1", {Text(id)});
  if (found.Rows() == 0) return std::nullopt;
  SubmissionState state;
  state.id = id;
  const std::string status = found.Text(0, 0);
  state.status = status == "accepted"   ? SubmissionStatus::Accepted
                 : status == "refused" ? SubmissionStatus::Refused
                                       : SubmissionStatus::Pending;
  state.reason = found.Text(0, 1);
  const PgResult entries = connection->Run(
      (std::string(kEntryColumns) + "WHERE submission = $1 AND removed = 0 ORDER BY run").c_str(),
      {Text(id)});
  for (int row = 0; row < entries.Rows(); ++row) state.entries.push_back(EntryOfRow(entries, row));
  transaction.Commit();
  return state;
}

std::optional<std::string> PostgresStore::Journal(const std::string& id) {
  const PgResult found =
      Connection()->Run("SELECT journal FROM submissions WHERE id = $1", {Text(id)}, true);
  if (found.Rows() == 0) return std::nullopt;
  return found.Text(0, 0);
}

std::optional<std::string> PostgresStore::ListedJournal(const std::string& id) {
  const PgResult found = Connection()->Run(
      "SELECT journal FROM submissions WHERE id = $1 AND EXISTS "
      "(SELECT 1 FROM entries WHERE submission = $1 AND removed = 0)",
      {Text(id)}, true);
  if (found.Rows() == 0) return std::nullopt;
  return found.Text(0, 0);
}

std::vector<std::string> PostgresStore::PendingIds() {
  // Those a process holds are left out: offered to every hall, they would crowd out the rest.
  const PgResult found = Connection()->Run(
      (std::string("SELECT id FROM submissions WHERE status = 'pending' AND NOT EXISTS ("
                   "SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND granted "
                   "AND database = (SELECT oid FROM pg_database "
                   "WHERE datname = current_database()) "
                   "AND ((classid::bigint << 32) | objid::bigint) = ") +
       ClaimKey("submissions.id") +
       ") ORDER BY seq")
          .c_str());
  std::vector<std::string> ids;
  for (int row = 0; row < found.Rows(); ++row) ids.push_back(found.Text(row, 0));
  return ids;
}

bool PostgresStore::ReopenRefused(const std::string& id) {
  return Connection()
             ->Run("UPDATE submissions SET status = 'pending', reason = '' "
                   "WHERE id = $1 AND status = 'refused'",
                   {Text(id)})
             .Changed() > 0;
}

void PostgresStore::RecordVerdict(const std::string& id, const Verdict& verdict) {
  auto connection = Connection();
  PgTransaction transaction(*connection);
  const PgResult settled = connection->Run(
      "UPDATE submissions SET status = $2, reason = $3, session = $4, player = $5, version = $6, "
      "seed = $7, start_day = $8 WHERE id = $1 AND status = 'pending'",
      {Text(id), Text(verdict.accepted ? "accepted" : "refused"),
       Text(verdict.accepted ? std::string() : ValidText(verdict.reason)),
       Text(ValidText(verdict.session)), Text(PlayerText(verdict.player)),
       Text(ValidText(verdict.version)), Text(ValidText(verdict.seed)),
       Text(ValidText(verdict.startDay))});
  if (settled.Changed() == 0) return;  // unknown, or settled already
  if (verdict.accepted) {
    for (const HallEntry& entry : verdict.entries) {
      connection->Run(
          "INSERT INTO entries (session, run, submission, player, name, score, date, time, day) "
          "VALUES ($1, $2::integer, $3, $4, $5, $6::bigint, $7, $8, $9) "
          "ON CONFLICT (session, run) DO NOTHING",
          {Text(ValidText(verdict.session)), Number(entry.run), Text(id),
           Text(PlayerText(verdict.player)), Text(ValidText(Trimmed(entry.name))),
           Number(entry.score), Text(ValidText(entry.date)), Text(ValidText(entry.time)),
           Text(ValidText(DayOfDate(entry.date)))});
    }
  }
  transaction.Commit();
}

std::vector<ListedEntry> PostgresStore::Scores(const ScoreQuery& query) {
  // lower() in the C collation folds A-Z only, as SQLite's NOCASE does.
  const PgResult rows = Connection()->Run(
      (std::string(kEntryColumns) +
       "WHERE removed = 0 AND (player = 'person') = $1::boolean "
       "AND ($2::text IS NULL OR lower(name COLLATE \"C\") = lower($2::text COLLATE \"C\")) "
       "AND ($3::text IS NULL OR day = $3::text) "
       "AND ($5::text IS NULL OR submission IN (SELECT submissions.id FROM submissions "
       "JOIN day_seeds ON submissions.seed = day_seeds.seed WHERE day_seeds.day = $5::text)) "
       "ORDER BY score DESC, day COLLATE \"C\", time COLLATE \"C\", session COLLATE \"C\", run "
       "LIMIT $4::bigint")
          .c_str(),
      {Text(query.computer ? "false" : "true"),
       query.name ? Text(ValidText(Trimmed(*query.name))) : PgValue::Null(),
       query.day ? Text(ValidText(*query.day)) : PgValue::Null(), Number(query.limit),
       query.daily ? Text(ValidText(*query.daily)) : PgValue::Null()});
  std::vector<ListedEntry> entries;
  for (int row = 0; row < rows.Rows(); ++row) entries.push_back(EntryOfRow(rows, row));
  return entries;
}

bool PostgresStore::RemoveEntry(const std::string& session, int run) {
  return Connection()
             ->Run("UPDATE entries SET removed = 1 WHERE session = $1 AND run = $2::integer "
                   "AND removed = 0",
                   {Text(ValidText(session)), Number(run)})
             .Changed() > 0;
}

std::unique_ptr<VerificationClaim> PostgresStore::Claim(const std::string& id) {
  auto connection = Connection(true);
  const PgResult locked = connection->Run(
      ("SELECT pg_try_advisory_lock(" + ClaimKey("$1") + ")").c_str(), {Text(id)});
  if (locked.Text(0, 0) != "t") return nullptr;
  // Held from here, so that any way out lets go of the lock.
  auto claim = std::make_unique<HeldClaim>(std::move(connection), id);
  // Read after the lock: another process may have settled it just before letting go.
  if (claim->Connection().Run("SELECT 1 FROM submissions WHERE id = $1 AND status = 'pending'",
                              {Text(id)})
          .Rows() == 0) {
    return nullptr;
  }
  return claim;
}

std::uint32_t PostgresStore::DaySeed(const std::string& day,
                                     const std::function<std::uint32_t()>& draw) {
  auto connection = Connection();
  const char* kKept = "SELECT seed FROM day_seeds WHERE day = $1";
  PgResult kept = connection->Run(kKept, {Text(day)});
  if (kept.Rows() == 0) {
    // Another hall may keep its own draw first; then that one is the day's.
    connection->Run("INSERT INTO day_seeds (day, seed) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                    {Text(day), Number(draw())});
    kept = connection->Run(kKept, {Text(day)});
  }
  return static_cast<std::uint32_t>(std::stoul(kept.Text(0, 0)));
}

}  // namespace zorbles::hall
