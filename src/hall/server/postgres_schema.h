// The hall's tables in PostgreSQL and the steps that bring an older database up to date.
#pragma once

#include "hall/server/postgres_db.h"

namespace zorbles::hall {

int PostgresSchemaVersion(PgConnection& connection);  // 0 for a database the hall never used
// Takes every step not yet taken, one transaction each; halls starting at once take turns.
// Throws StoreError for a database made by a newer hall.
void MigratePostgresSchema(PgConnection& connection);

}  // namespace zorbles::hall
