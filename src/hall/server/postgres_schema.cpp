#include "hall/server/postgres_schema.h"

#include <array>
#include <string>

#include "hall/server/sqlite_db.h"

namespace zorbles::hall {

namespace {

// The tables of the SQLite store, column for column; `seq` keeps the order of arrival that
// SQLite's rowid gives. Step n brings the schema from version n to n + 1. Append; never edit a
// step that shipped.
constexpr std::array kSteps = {
    R"sql(
CREATE TABLE submissions (
  id TEXT PRIMARY KEY,
  seq BIGINT GENERATED ALWAYS AS IDENTITY UNIQUE,
  digest TEXT NOT NULL UNIQUE,
  journal BYTEA NOT NULL,
  address TEXT NOT NULL,
  received TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'pending' CHECK (status IN ('pending', 'accepted', 'refused')),
  reason TEXT NOT NULL DEFAULT '',
  session TEXT,
  player TEXT,
  version TEXT,
  seed TEXT,
  start_day TEXT
);
CREATE INDEX submissions_pending ON submissions (seq) WHERE status = 'pending';
CREATE TABLE entries (
  session TEXT NOT NULL,
  run INTEGER NOT NULL,
  submission TEXT NOT NULL REFERENCES submissions (id),
  player TEXT NOT NULL CHECK (player IN ('person', 'computer', 'headless')),
  name TEXT NOT NULL,
  score BIGINT NOT NULL,
  date TEXT NOT NULL,
  time TEXT NOT NULL,
  day TEXT NOT NULL,
  removed INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (session, run)
);
CREATE INDEX entries_board ON entries (removed, player, score DESC);
CREATE INDEX entries_submission ON entries (submission);
)sql",
    R"sql(
CREATE TABLE day_seeds (
  day TEXT PRIMARY KEY,
  seed TEXT NOT NULL
);
)sql",
};

// Held for each step's transaction, so two halls starting on one database take turns.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7469800401)";

}  // namespace

int PostgresSchemaVersion(PgConnection& connection) {
  const PgResult table = connection.Run("SELECT to_regclass('hall_schema') IS NOT NULL");
  if (table.Text(0, 0) != "t") return 0;
  const PgResult version = connection.Run("SELECT version FROM hall_schema");
  return version.Rows() == 0 ? 0 : std::stoi(version.Text(0, 0));
}

void MigratePostgresSchema(PgConnection& connection) {
  const int latest = static_cast<int>(kSteps.size());
  for (;;) {
    PgTransaction transaction(connection);
    connection.Run(kMigrationLock);
    connection.Run("CREATE TABLE IF NOT EXISTS hall_schema (version INTEGER NOT NULL)");
    const int version = PostgresSchemaVersion(connection);
    if (version > latest) {
      throw StoreError("the database was made by a newer hall (schema " + std::to_string(version) +
                       ")");
    }
    if (version == latest) {
      transaction.Commit();
      return;
    }
    connection.Execute(kSteps[static_cast<std::size_t>(version)]);
    connection.Run("DELETE FROM hall_schema");
    connection.Run("INSERT INTO hall_schema (version) VALUES ($1::integer)",
                   {PgValue::Text(std::to_string(version + 1))});
    transaction.Commit();
  }
}

}  // namespace zorbles::hall
