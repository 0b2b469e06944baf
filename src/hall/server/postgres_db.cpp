/*
 * Wraps libpq so that results and connections free themselves and failed statements surface as
 * StoreError. A PgConnection runs statements and hands back PgResult objects that own their rows.
 * A PgTransaction borrows a connection, which must outlive it, and makes the statements run
 * between its construction and Commit one unit.
 */
#include "hall/server/postgres_db.h"

#include <cstdlib>

#include "hall/server/sqlite_db.h"

namespace zorbles::hall {

namespace {

// libpq's message without its trailing newline; it names the server, never the password.
std::string MessageOf(const PGconn* connection) {
  std::string message = PQerrorMessage(connection);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

}  // namespace

// PQcmdTuples answers in text, and with an empty string for a command that counts no rows, which
// atoi turns into 0.
int PgResult::Changed() const { return std::atoi(PQcmdTuples(result_.get())); }

std::string PgResult::Text(int row, int column) const {
  const char* value = PQgetvalue(result_.get(), row, column);
  // Binary results and columns other than bytea are copied by length, so zero bytes survive. Only
  // bytea in text form needs its escapes undone below. A NULL reads as an empty string; IsNull
  // tells the two apart.
  if (PQfformat(result_.get(), column) == 1 || PQftype(result_.get(), column) != 17 /* bytea */) {
    return std::string(value, static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
  }
  std::size_t length = 0;
  unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(value), &length);
  if (bytes == nullptr) throw StoreError("the database: out of memory reading a journal");
  std::string text(reinterpret_cast<const char*>(bytes), length);
  PQfreemem(bytes);
  return text;
}

PgConnection::PgConnection(const std::string& target) {
  // libpq's complaint about a malformed address may quote the part that holds the password.
  char* parseError = nullptr;
  PQconninfoOption* parsed = PQconninfoParse(target.c_str(), &parseError);
  PQconninfoFree(parsed);
  PQfreemem(parseError);
  if (parsed == nullptr) throw StoreError("the database address is not one PostgreSQL reads");
  connection_ = PQconnectdb(target.c_str());
  if (connection_ == nullptr) throw StoreError("cannot connect to the database: out of memory");
  if (PQstatus(connection_) != CONNECTION_OK) {
    // Copied before PQfinish frees the connection the message belongs to. The destructor does not
    // run when a constructor throws, so the connection must be closed here.
    const std::string message = MessageOf(connection_);
    PQfinish(connection_);
    throw StoreError("cannot connect to the database: " + message);
  }
  // Notices (such as "relation already exists, skipping") are not the hall's to print.
  PQsetNoticeProcessor(connection_, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() { PQfinish(connection_); }

// The arrays only point into `values`, which stays alive until PQexecParams returns. A null
// pointer sends NULL. No parameter types are given, so the server infers them, and the SQL casts
// where it needs to, as in $1::integer.
PgResult PgConnection::Run(const char* sql, const std::vector<PgValue>& values, bool binary) {
  std::vector<const char*> data;
  std::vector<int> lengths;
  std::vector<int> formats;
  for (const PgValue& value : values) {
    data.push_back(value.value ? value.value->data() : nullptr);
    lengths.push_back(value.value ? static_cast<int>(value.value->size()) : 0);
    formats.push_back(value.binary ? 1 : 0);
  }
  PgResult result(PQexecParams(connection_, sql, static_cast<int>(values.size()), nullptr,
                               data.data(), lengths.data(), formats.data(), binary ? 1 : 0));
  const ExecStatusType status = result.Status();
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    throw StoreError("the database: " + MessageOf(connection_));
  }
  return result;
}

// PQexec accepts several statements in one string, which PQexecParams does not; the schema steps
// rely on this.
void PgConnection::Execute(const char* sql) {
  const PgResult result(PQexec(connection_, sql));
  if (result.Status() != PGRES_COMMAND_OK && result.Status() != PGRES_TUPLES_OK) {
    throw StoreError("the database: " + MessageOf(connection_));
  }
}

PgTransaction::PgTransaction(PgConnection& connection) : connection_(connection) {
  connection_.Run("BEGIN");
}

// Also covers a plain early return without Commit. An exception escaping a destructor would end
// the program, so a failed ROLLBACK is swallowed.
PgTransaction::~PgTransaction() {
  if (done_ || !connection_.Healthy()) return;
  try {
    connection_.Run("ROLLBACK");
  } catch (const StoreError&) {
    // The connection is broken; the server rolls the transaction back itself.
  }
}

void PgTransaction::Commit() {
  connection_.Run("COMMIT");
  // Set only once COMMIT has returned without an error; if it throws, the destructor still tries
  // to roll back.
  done_ = true;
}

bool IsPostgresTarget(std::string_view target) {
  return target.starts_with("postgresql://") || target.starts_with("postgres://");
}

}  // namespace zorbles::hall
