// A database of its own for one test, on the PostgreSQL server that ZORBLES_TEST_POSTGRES names
// (a postgresql://USER@HOST:PORT/DB address; test/e2e/hall_postgres_store.sh starts one and sets
// it). Dropped when the test ends. Without the variable, `url` is empty and the test skips.
#pragma once

#include <atomic>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "hall/server/postgres_db.h"

namespace testing_support {

class ScratchPostgres {
 public:
  ScratchPostgres() {
    const char* server = std::getenv("ZORBLES_TEST_POSTGRES");
    if (server == nullptr || *server == '\0') return;
    server_ = server;
    static std::atomic<int> counter{0};
    name_ = "hall_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    zorbles::hall::PgConnection admin(server_);
    admin.Execute(("DROP DATABASE IF EXISTS " + name_).c_str());
    admin.Execute(("CREATE DATABASE " + name_).c_str());
    url = server_.substr(0, server_.rfind('/') + 1) + name_;
  }
  ~ScratchPostgres() {
    if (url.empty()) return;
    try {
      zorbles::hall::PgConnection admin(server_);
      admin.Execute(("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)").c_str());
    } catch (const std::exception&) {
      // The server's folder is thrown away with it.
    }
  }
  ScratchPostgres(const ScratchPostgres&) = delete;
  ScratchPostgres& operator=(const ScratchPostgres&) = delete;

  std::string url;

 private:
  std::string server_;
  std::string name_;
};

}  // namespace testing_support
