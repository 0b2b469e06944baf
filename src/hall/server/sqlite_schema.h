// The hall's tables, brought up to date at every start by numbered steps (PRAGMA user_version).
#pragma once

#include "hall/server/sqlite_db.h"

namespace zorbles::hall {

// Applies every step the database has not had yet, each in its own transaction.
void MigrateSchema(SqliteConnection& connection);
int SchemaVersion(SqliteConnection& connection);

}  // namespace zorbles::hall
