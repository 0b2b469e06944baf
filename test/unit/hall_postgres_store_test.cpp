// What only the PostgreSQL store has: hall processes sharing a database, each claiming the
// submissions it verifies; the schema taken by several at once; text PostgreSQL would refuse;
// and an address whose password never shows in a message.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "hall/server/postgres_db.h"
#include "hall/server/postgres_schema.h"
#include "hall/server/postgres_store.h"
#include "hall/server/sqlite_db.h"
#include "support/scratch_postgres.h"

namespace {

using namespace zorbles::hall;

class PostgresStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (database_.url.empty()) GTEST_SKIP() << "no PostgreSQL: ZORBLES_TEST_POSTGRES is not set";
  }
  testing_support::ScratchPostgres database_;
};

TEST_F(PostgresStoreTest, ASubmissionIsVerifiedByOneProcessAtATime) {
  PostgresStore here(database_.url), there(database_.url);
  const std::string id = here.AddSubmission("ZORBLJ shared", "127.0.0.1").id;
  auto claim = here.Claim(id);
  ASSERT_TRUE(claim);
  EXPECT_FALSE(there.Claim(id)) << "held by the other process";
  EXPECT_FALSE(here.Claim(id)) << "held by another worker of this one";
  const std::string other = here.AddSubmission("ZORBLJ unclaimed", "127.0.0.1").id;
  EXPECT_EQ(there.PendingIds(), std::vector<std::string>{other})
      << "the claimed one is not offered, so it does not crowd out the rest";
  claim.reset();
  EXPECT_EQ(there.PendingIds(), (std::vector<std::string>{id, other}));
  auto taken = there.Claim(id);
  ASSERT_TRUE(taken) << "let go once the first is done with it";
  Verdict refused;
  refused.reason = "the journal was recorded with other pictures";
  there.RecordVerdict(id, refused);
  taken.reset();
  EXPECT_FALSE(here.Claim(id)) << "a settled submission is not verified again";
}

TEST_F(PostgresStoreTest, AClaimEndsWithTheConnectionOfItsProcess) {
  PostgresStore dying(database_.url), survivor(database_.url);
  const std::string id = dying.AddSubmission("ZORBLJ orphan", "127.0.0.1").id;
  auto claim = dying.Claim(id);
  ASSERT_TRUE(claim);
  ASSERT_FALSE(survivor.Claim(id));
  // What the server sees when a hall process is killed: its connections end.
  PgConnection admin(database_.url);
  admin.Run(
      "SELECT pg_terminate_backend(pid) FROM pg_locks WHERE locktype = 'advisory' AND granted "
      "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())");
  std::unique_ptr<VerificationClaim> taken;
  // The server ends the backend at once, but it lets go of its locks as it exits.
  for (int attempt = 0; attempt < 200 && !taken; ++attempt) {
    taken = survivor.Claim(id);
    if (!taken) std::this_thread::yield();
  }
  EXPECT_TRUE(taken);
  taken.reset();
  EXPECT_EQ(survivor.PendingIds(), std::vector<std::string>{id}) << "still pending, not lost";
}

TEST_F(PostgresStoreTest, ABurstOfRequestsKeepsToThePoolsConnections) {
  PostgresStore store(database_.url);
  std::vector<std::thread> requests;
  for (int i = 0; i < 48; ++i) {
    requests.emplace_back([&store, i] {
      store.AddSubmission("ZORBLJ burst " + std::to_string(i), "127.0.0.1");
      store.Scores({});
    });
  }
  for (auto& request : requests) request.join();
  EXPECT_EQ(store.PendingIds().size(), 48u);
  PgConnection admin(database_.url);
  const PgResult open = admin.Run(
      "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
      "AND pid <> pg_backend_pid()");
  // Several halls must stay within the server's 100 connections.
  EXPECT_LE(std::stoi(open.Text(0, 0)), 16);
}

TEST_F(PostgresStoreTest, HallsStartingAtOnceMakeTheSchemaOnce) {
  std::vector<std::thread> halls;
  std::vector<std::string> errors(4);
  for (auto& error : errors) {
    halls.emplace_back([&] {
      try {
        PostgresStore store(database_.url);
      } catch (const StoreError& e) {
        error = e.what();
      }
    });
  }
  for (auto& hall : halls) hall.join();
  for (const auto& error : errors) EXPECT_EQ(error, "");
  PgConnection connection(database_.url);
  EXPECT_EQ(PostgresSchemaVersion(connection), 2);
}

TEST_F(PostgresStoreTest, ADatabaseOfANewerHallIsRefused) {
  { PostgresStore store(database_.url); }
  PgConnection connection(database_.url);
  const int latest = PostgresSchemaVersion(connection);
  MigratePostgresSchema(connection);
  EXPECT_EQ(PostgresSchemaVersion(connection), latest) << "migrating twice changes nothing";
  connection.Run("UPDATE hall_schema SET version = version + 1");
  EXPECT_THROW(PostgresStore store(database_.url), StoreError);
}

TEST_F(PostgresStoreTest, ANameThatIsNotUtf8IsListedAsTheAnswersShowIt) {
  PostgresStore store(database_.url);
  const std::string id = store.AddSubmission("ZORBLJ latin", "127.0.0.1").id;
  Verdict verdict;
  verdict.accepted = true;
  verdict.session = "1a";
  verdict.entries = {{1, "Ren\xe9", 10, "12-21-2026", "10:00:00"}};
  store.RecordVerdict(id, verdict);
  const auto table = store.Scores({});
  ASSERT_EQ(table.size(), 1u) << "the verdict was recorded, not left pending for ever";
  EXPECT_EQ(table[0].name, "Ren\xef\xbf\xbd");
}

TEST(PostgresAddressTest, APasswordNeverShowsInAMessage) {
  for (const std::string address : {"postgresql://hall:s3cret@127.0.0.1:1/hall",
                                    "postgresql://hall:s3cret%zz@127.0.0.1:1/hall",
                                    "postgresql://hall:s3cret@127.0.0.1:1/hall?bogus=s3cret"}) {
    try {
      PgConnection connection(address);
      ADD_FAILURE() << "nothing listens on port 1";
    } catch (const StoreError& error) {
      EXPECT_EQ(std::string(error.what()).find("s3cret"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
