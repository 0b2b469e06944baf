/*
 * Wraps SQLite's C calls so that a failure becomes a StoreError carrying the connection's message,
 * and handles are released by destructors. A statement is prepared, bound, stepped through its
 * rows and read by column; it must go before the connection it was prepared on. A transaction
 * rolls back unless its commit succeeded.
 */
#include "hall/server/sqlite_db.h"

namespace zorbles::hall {

namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw StoreError(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
      SQLITE_OK) {
    Fail(db, "preparing a query");
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT has SQLite copy the bytes at once, so callers may bind temporaries.
  if (sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8) != SQLITE_OK) {
    Fail(db_, "binding a value");
  }
  return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::string_view bytes) {
  if (sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) !=
      SQLITE_OK) {
    Fail(db_, "binding a value");
  }
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, long long number) {
  if (sqlite3_bind_int64(statement_, index, number) != SQLITE_OK) Fail(db_, "binding a value");
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
  if (sqlite3_bind_null(statement_, index) != SQLITE_OK) Fail(db_, "binding a value");
  return *this;
}

bool SqliteStatement::Step() {
  const int status = sqlite3_step(statement_);
  if (status == SQLITE_ROW) return true;
  if (status == SQLITE_DONE) return false;
  Fail(db_, "running a query");
}

void SqliteStatement::Run() {
  while (Step()) {
  }
}

void SqliteStatement::Reset() {
  // The status is ignored: it only repeats a failure that Step has already thrown. A reset alone
  // would keep the old values bound.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

std::string SqliteStatement::Text(int column) const {
  // Read as a blob so that bytes after a NUL survive. NULL and an empty blob both give a null
  // pointer, hence an empty string; IsNull tells NULL apart.
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

long long SqliteStatement::Number(int column) const {
  return sqlite3_column_int64(statement_, column);
}

bool SqliteStatement::IsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
  // NOMUTEX leaves out SQLite's own locking: a connection must be used by one thread at a time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    // A failed open usually still yields a handle, and the destructor does not run when the
    // constructor throws.
    sqlite3_close(db_);
    throw StoreError("opening " + file.string() + ": " + message);
  }
  // Waits up to 10 seconds for another connection's lock before failing as busy.
  sqlite3_busy_timeout(db_, 10000);
  sqlite3_extended_result_codes(db_, 1);
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

void SqliteConnection::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw StoreError(message);
  }
}

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : connection_(connection) {
  // IMMEDIATE takes the write lock now, so what the transaction reads cannot be changed by another
  // writer before it writes.
  connection_.Execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
  // Not through Execute, which could throw from a destructor.
  if (!done_) sqlite3_exec(connection_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::Commit() {
  connection_.Execute("COMMIT");
  // Set only after COMMIT succeeded; a failed one is still rolled back.
  done_ = true;
}

}  // namespace zorbles::hall
