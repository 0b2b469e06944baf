// A thin owner of a libpq connection; every value goes as a parameter, never into the SQL text.
#pragma once

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorbles::hall {

// A value sent with a query: text, bytes (bytea) or NULL.
struct PgValue {
  std::optional<std::string> value;
  bool binary = false;
  static PgValue Text(std::string_view text) { return {std::string(text), false}; }
  static PgValue Bytes(std::string_view bytes) { return {std::string(bytes), true}; }
  static PgValue Null() { return {std::nullopt, false}; }
};

class PgResult {
 public:
  explicit PgResult(PGresult* result) : result_(result, PQclear) {}
  int Rows() const { return PQntuples(result_.get()); }
  int Changed() const;  // rows an UPDATE, INSERT or DELETE touched
  std::string Text(int row, int column) const;
  bool IsNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
  ExecStatusType Status() const { return PQresultStatus(result_.get()); }

 private:
  std::unique_ptr<PGresult, decltype(&PQclear)> result_;
};

class PgConnection {
 public:
  // `target`: a libpq connection string or postgresql:// URI. Errors never repeat it: it may
  // hold a password.
  explicit PgConnection(const std::string& target);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Runs one statement; results come as text, bytea columns as their raw bytes. `binary`: every
  // column in the server's binary form, for a result of one bytea column (a journal comes whole,
  // not as escaped text twice its size).
  PgResult Run(const char* sql, const std::vector<PgValue>& values = {}, bool binary = false);
  void Execute(const char* sql);  // fixed text only, one or more statements: never built from input
  bool Healthy() const { return PQstatus(connection_) == CONNECTION_OK; }

 private:
  PGconn* connection_ = nullptr;
};

// BEGIN ... COMMIT, rolled back when left by an exception.
class PgTransaction {
 public:
  explicit PgTransaction(PgConnection& connection);
  ~PgTransaction();
  PgTransaction(const PgTransaction&) = delete;
  PgTransaction& operator=(const PgTransaction&) = delete;
  void Commit();

 private:
  PgConnection& connection_;
  bool done_ = false;
};

// Whether a --database value names PostgreSQL rather than an SQLite file.
bool IsPostgresTarget(std::string_view target);

}  // namespace zorbles::hall
