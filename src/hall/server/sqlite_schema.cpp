#include "hall/server/sqlite_schema.h"

#include <array>
#include <string>

namespace zorbles::hall {

namespace {

// Step n brings the schema from version n to n + 1. Append; never edit a step that shipped.
constexpr std::array kSteps = {
    R"sql(
CREATE TABLE submissions (
  id TEXT PRIMARY KEY,
  digest TEXT NOT NULL UNIQUE,
  journal BLOB NOT NULL,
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
CREATE INDEX submissions_pending ON submissions (status) WHERE status = 'pending';
CREATE TABLE entries (
  session TEXT NOT NULL,
  run INTEGER NOT NULL,
  submission TEXT NOT NULL REFERENCES submissions (id),
  player TEXT NOT NULL CHECK (player IN ('person', 'computer', 'headless')),
  name TEXT NOT NULL,
  score INTEGER NOT NULL,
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

}  // namespace

int SchemaVersion(SqliteConnection& connection) {
  SqliteStatement query(connection.Handle(), "PRAGMA user_version");
  query.Step();
  return static_cast<int>(query.Number(0));
}

void MigrateSchema(SqliteConnection& connection) {
  const int latest = static_cast<int>(kSteps.size());
  while (SchemaVersion(connection) < latest) {
    SqliteTransaction transaction(connection);
    // Read again under the write lock: another process may have taken the step meanwhile.
    const int version = SchemaVersion(connection);
    if (version >= latest) break;
    connection.Execute(kSteps[version]);
    // user_version takes no bound value; the number is ours, never input.
    connection.Execute(("PRAGMA user_version = " + std::to_string(version + 1)).c_str());
    transaction.Commit();
  }
  if (SchemaVersion(connection) > static_cast<int>(kSteps.size())) {
    throw StoreError("the database was made by a newer hall (schema " +
                     std::to_string(SchemaVersion(connection)) + ")");
  }
}

}  // namespace zorbles::hall
