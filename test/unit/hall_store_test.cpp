// The hall's stores, SQLite in a scratch folder and PostgreSQL in a scratch database, under the
// same cases: submissions, verdicts, entries keyed by session and run, the tables and their
// filters, removal, and what survives closing the database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "hall/server/postgres_store.h"
#include "hall/server/sqlite_db.h"
#include "hall/server/sqlite_schema.h"
#include "hall/server/sqlite_store.h"
#include "support/scratch_folder.h"
#include "support/scratch_postgres.h"

namespace {

using namespace zorbles::hall;

// Builds a verdict that lists its entries. Entries are keyed by session and run, so a test passes
// a new session for separate entries and repeats one to check the key. The fixed seed "7" is what
// the daily table test matches its day against.
Verdict Accepted(const std::string& session, Player player, std::vector<HallEntry> entries) {
  Verdict verdict;
  verdict.accepted = true;
  verdict.session = session;
  verdict.player = player;
  verdict.version = "0.1.0";
  verdict.seed = "7";
  verdict.startDay = "2026-12-21";
  verdict.entries = std::move(entries);
  return verdict;
}

// The defaults are in the program's own form, month first, unlike the year-first days of startDay
// and of the queries.
HallEntry Entry(int run, const std::string& name, long score, const std::string& date = "12-21-2026",
                const std::string& time = "10:00:00") {
  return {run, name, score, date, time};
}

// Keeps the order of the list, so comparing the result checks the ranking as well as the contents.
std::vector<int> Runs(const std::vector<ListedEntry>& entries) {
  std::vector<int> runs;
  for (const auto& entry : entries) runs.push_back(entry.run);
  return runs;
}

std::vector<long> ScoresOf(const std::vector<ListedEntry>& entries) {
  std::vector<long> scores;
  for (const auto& entry : entries) scores.push_back(entry.score);
  return scores;
}

enum class Database { Sqlite, Postgres };

// Each TEST_P below runs once per database through the Store interface, so a case may rely only on
// what both stores do. A test calls Open() before anything else, because store_ is null until
// then.
class HallStoreTest : public ::testing::TestWithParam<Database> {
 protected:
  // A skip in SetUp keeps the test body from running, so without a PostgreSQL address the SQLite
  // half still runs and the other half shows as skipped, not failed.
  void SetUp() override {
    if (GetParam() == Database::Postgres && postgres_.url.empty()) {
      GTEST_SKIP() << "no PostgreSQL: ZORBLES_TEST_POSTGRES is not set";
    }
  }
  Store& Open() {
    // The old store must be gone before the new one is built: assigning alone would construct the
    // second while the first still held the database. References from an earlier Open() are dead
    // after this line.
    store_.reset();
    if (GetParam() == Database::Postgres) {
      store_ = std::make_unique<PostgresStore>(postgres_.url);
    } else {
      store_ = std::make_unique<SqliteStore>(folder_.path() / "hall.sqlite");
    }
    return *store_;
  }
  // Adds a journal and settles it with the verdict; returns its id.
  std::string Settle(const std::string& journal, const Verdict& verdict) {
    // The id depends on the journal's text: the same text gives back the earlier submission, which
    // may already be settled. Tests therefore give each journal wording of its own.
    const std::string id = store_->AddSubmission(journal, "127.0.0.1").id;
    store_->RecordVerdict(id, verdict);
    return id;
  }

  // Members are destroyed in reverse order, so store_ closes its connection before the scratch
  // database and the scratch folder go away. Keep store_ last.
  testing_support::ScratchFolder folder_{"hall-store"};
  testing_support::ScratchPostgres postgres_;
  std::unique_ptr<Store> store_;
};

// The last argument turns the parameter into the end of the test's name, such as
// Databases/HallStoreTest.NamesAreDataNotQueries/Sqlite, which a test filter can pick out.
INSTANTIATE_TEST_SUITE_P(Databases, HallStoreTest,
                         ::testing::Values(Database::Sqlite, Database::Postgres),
                         [](const auto& param) {
                           return param.param == Database::Sqlite ? "Sqlite" : "Postgres";
                         });

TEST_P(HallStoreTest, TheSameJournalTwiceIsOneSubmission) {
  auto& store = Open();
  const AddedSubmission first = store.AddSubmission("ZORBLJ one", "10.0.0.1");
  // Another address does not make another submission; the journal's bytes alone decide.
  const AddedSubmission again = store.AddSubmission("ZORBLJ one", "10.0.0.2");
  const AddedSubmission other = store.AddSubmission("ZORBLJ two", "10.0.0.1");
  EXPECT_TRUE(first.isNew);
  EXPECT_FALSE(again.isNew);
  EXPECT_EQ(first.id, again.id);
  EXPECT_NE(first.id, other.id);
  EXPECT_EQ(store.FindJournal("ZORBLJ one"), first.id);
  EXPECT_EQ(store.FindJournal("ZORBLJ three"), std::nullopt);
  // Pending ids come in the order of arrival, and the repeated journal adds no second one.
  EXPECT_EQ(store.PendingIds(), (std::vector<std::string>{first.id, other.id}));
  EXPECT_EQ(store.Submission(first.id)->status, SubmissionStatus::Pending);
}

TEST_P(HallStoreTest, JournalsComeBackByteForByte) {
  auto& store = Open();
  // The length is given because the constructor would otherwise stop at the first zero byte. Zero
  // bytes, 0xFF and a line end catch a store that treats journals as text.
  const std::string journal("ZORBLJ\x01\x00\xff\r\n\x00z", 12);
  const std::string id = store.AddSubmission(journal, "127.0.0.1").id;
  EXPECT_EQ(store.Journal(id), journal);
  // Journal() answers for any stored submission, while ListedJournal() gives nothing until an
  // entry has been listed from it.
  EXPECT_EQ(store.ListedJournal(id), std::nullopt) << "nothing listed from it yet";
  store.RecordVerdict(id, Accepted("aa", Player::Person, {Entry(1, "ANN", 300)}));
  EXPECT_EQ(store.ListedJournal(id), journal);
}

TEST_P(HallStoreTest, SubmissionsAndVerdictsOutliveTheConnection) {
  std::string pending, accepted;
  {
    auto& store = Open();
    pending = store.AddSubmission("ZORBLJ waiting", "127.0.0.1").id;
    accepted = Settle("ZORBLJ done", Accepted("ab", Player::Person, {Entry(1, "BOB", 120)}));
    // Closes the database inside the block, so the store reference dies with it and the next
    // Open() has to read everything back from disk or server.
    store_.reset();
  }
  auto& store = Open();
  EXPECT_EQ(store.PendingIds(), std::vector<std::string>{pending});
  EXPECT_EQ(store.Submission(accepted)->status, SubmissionStatus::Accepted);
  ASSERT_EQ(store.Scores({}).size(), 1u);
  EXPECT_EQ(store.Scores({})[0].name, "BOB");
}

TEST_P(HallStoreTest, ALaterJournalOfTheSessionListsOnlyNewRuns) {
  auto& store = Open();
  const std::string first =
      Settle("ZORBLJ runs 1-2", Accepted("5e55", Player::Person, {Entry(1, "ANN", 100), Entry(2, "ANN", 250)}));
  // The longer journal sees runs 1 and 2 again, and the program wrote run 2's entry the same way.
  const std::string later = Settle(
      "ZORBLJ runs 1-3",
      Accepted("5e55", Player::Person, {Entry(1, "ANN", 100), Entry(2, "ANN", 250), Entry(3, "ANN", 400)}));
  // The first journal keeps runs 1 and 2, whose keys (5e55, 1) and (5e55, 2) were already taken
  // when the second came; only (5e55, 3) was new and belongs to the later one.
  EXPECT_EQ(Runs(store.Submission(first)->entries), (std::vector<int>{1, 2}));
  EXPECT_EQ(Runs(store.Submission(later)->entries), (std::vector<int>{3}));
  const auto table = store.Scores({});
  EXPECT_EQ(ScoresOf(table), (std::vector<long>{400, 250, 100}));
  EXPECT_EQ(table[1].submission, first) << "a run keeps the journal that listed it first";
}

TEST_P(HallStoreTest, ARefusalListsNothingAndKeepsItsReason) {
  auto& store = Open();
  // The refused verdict still carries an entry with a high score, so the test proves that the
  // store goes by accepted and not by whether entries are present.
  Verdict refused = Accepted("bad", Player::Person, {Entry(1, "EVE", 32000)});
  refused.accepted = false;
  refused.reason = "the journal was recorded with other pictures";
  const std::string id = Settle("ZORBLJ forged", refused);
  const auto state = store.Submission(id);
  EXPECT_EQ(state->status, SubmissionStatus::Refused);
  EXPECT_EQ(state->reason, refused.reason);
  EXPECT_TRUE(state->entries.empty());
  EXPECT_TRUE(store.Scores({}).empty());
  EXPECT_TRUE(store.PendingIds().empty());
}

TEST_P(HallStoreTest, OnlyARefusalIsReopened) {
  auto& store = Open();
  Verdict refused;
  // A Verdict counts as a refusal unless accepted is set, so a reason is all that is needed here.
  refused.reason = "the hall could not start its replay";
  const std::string unlucky = Settle("ZORBLJ unlucky", refused);
  const std::string listed = Settle("ZORBLJ listed", Accepted("c2", Player::Person, {Entry(1, "ANN", 90)}));
  const std::string waiting = store.AddSubmission("ZORBLJ waiting", "127.0.0.1").id;
  EXPECT_TRUE(store.ReopenRefused(unlucky));
  EXPECT_FALSE(store.ReopenRefused(listed));
  EXPECT_FALSE(store.ReopenRefused(waiting));
  EXPECT_FALSE(store.ReopenRefused("no-such-id"));
  // A reopened submission takes its old place, ahead of the one that arrived after it.
  EXPECT_EQ(store.PendingIds(), (std::vector<std::string>{unlucky, waiting}));
  EXPECT_EQ(store.Submission(unlucky)->reason, "");
  // Reopening makes the submission pending again, so this second verdict counts, unlike one for a
  // submission already settled.
  store.RecordVerdict(unlucky, Accepted("c3", Player::Person, {Entry(1, "BOB", 70)}));
  EXPECT_EQ(ScoresOf(store.Scores({})), (std::vector<long>{90, 70}));
}

TEST_P(HallStoreTest, AVerdictSettlesASubmissionOnce) {
  auto& store = Open();
  const std::string id = Settle("ZORBLJ once", Accepted("c0", Player::Person, {Entry(1, "ANN", 90)}));
  Verdict refused;
  refused.reason = "too late";
  // The first verdict stands: neither the status nor the listed entry changes. An unknown id, in
  // the next call, is passed over without an error and without listing its entry.
  store.RecordVerdict(id, refused);
  store.RecordVerdict("no-such-id", Accepted("c1", Player::Person, {Entry(1, "GHOST", 999)}));
  EXPECT_EQ(store.Submission(id)->status, SubmissionStatus::Accepted);
  EXPECT_EQ(ScoresOf(store.Scores({})), std::vector<long>{90});
}

TEST_P(HallStoreTest, PeopleAndMachinesHaveTablesOfTheirOwn) {
  auto& store = Open();
  Settle("ZORBLJ person", Accepted("01", Player::Person, {Entry(1, "ANN", 100)}));
  Settle("ZORBLJ computer", Accepted("02", Player::Computer, {Entry(1, "ROBOT", 900)}));
  Settle("ZORBLJ headless", Accepted("03", Player::Headless, {Entry(1, "SCRIPT", 500)}));
  // A query left at its defaults asks for people. With computer set it takes both Computer and
  // Headless, ranked together by score, hence 900 before 500.
  ScoreQuery people, machines;
  machines.computer = true;
  EXPECT_EQ(ScoresOf(store.Scores(people)), std::vector<long>{100});
  const auto table = store.Scores(machines);
  EXPECT_EQ(ScoresOf(table), (std::vector<long>{900, 500}));
  EXPECT_EQ(table[0].player, Player::Computer);
  EXPECT_EQ(table[1].player, Player::Headless);
}

TEST_P(HallStoreTest, FiltersAndTheLimitOfTheTable) {
  auto& store = Open();
  Settle("ZORBLJ a", Accepted("0a", Player::Person,
                              {Entry(1, "Ann            ", 100, "12-20-2026"), Entry(2, "BOB", 300, "12-21-2026"),
                               Entry(3, "ann", 200, "12-21-2026")}));
  struct Case {
    std::optional<std::string> name, day;
    std::vector<long> scores;
  };
  // A name matches whatever its case and outer blanks: "  ann " finds run 3 stored as "ann" (200)
  // and run 1 stored as padded "Ann" (100). A day is asked for year first although entries hold it
  // month first, so "12-21-2026" matches nothing.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, {300, 200, 100}},
      {"ANN", std::nullopt, {200, 100}},
      {"  ann ", std::nullopt, {200, 100}},
      {std::nullopt, "2026-12-21", {300, 200}},
      {"ann", "2026-12-20", {100}},
      {"nobody", std::nullopt, {}},
      {std::nullopt, "12-21-2026", {}},
  };
  for (const auto& c : cases) {
    ScoreQuery query;
    query.name = c.name;
    query.day = c.day;
    EXPECT_EQ(ScoresOf(store.Scores(query)), c.scores)
        << "name " << c.name.value_or("-") << " day " << c.day.value_or("-");
  }
  ScoreQuery two;
  two.limit = 2;
  EXPECT_EQ(ScoresOf(store.Scores(two)), (std::vector<long>{300, 200}));
  // Index 2 is the entry with 100 points, written with trailing blanks; its case is kept as it was
  // written.
  EXPECT_EQ(store.Scores({})[2].name, "Ann") << "names are listed without the blanks that pad them";
}

TEST_P(HallStoreTest, ADaysSeedIsDrawnOnceAndKept) {
  int draws = 0;
  // Makes a draw that returns the given seed and counts its calls, so the test can tell a draw
  // that was never made from one whose result was dropped.
  const auto draw = [&draws](std::uint32_t seed) {
    return [&draws, seed] {
      ++draws;
      return seed;
    };
  };
  {
    auto& store = Open();
    // 4000000000 is above 2147483647, the largest signed 32-bit number, so a store that kept seeds
    // in such a column would fail here.
    EXPECT_EQ(store.DaySeed("2026-12-21", draw(4000000000u)), 4000000000u);
    EXPECT_EQ(store.DaySeed("2026-12-21", draw(5)), 4000000000u) << "a later draw is not kept";
    EXPECT_EQ(store.DaySeed("2026-12-22", draw(5)), 5u) << "each day has its own";
    store_.reset();
  }
  auto& store = Open();
  EXPECT_EQ(store.DaySeed("2026-12-21", draw(6)), 4000000000u) << "the seed outlives the connection";
  // Only the first request for each of the two days drew; the requests for a day that had its seed
  // never called their function.
  EXPECT_EQ(draws, 2);
}

TEST_P(HallStoreTest, ADaysTableListsOnlyJournalsOfItsSeed) {
  auto& store = Open();
  // Day 12-21 gets seed 7, the one Accepted() writes into its verdicts, and 12-22 gets 8, which no
  // journal here has.
  store.DaySeed("2026-12-21", [] { return 7u; });
  store.DaySeed("2026-12-22", [] { return 8u; });
  Settle("ZORBLJ on the seed", Accepted("d1", Player::Person, {Entry(1, "ANN", 100)}));
  Verdict otherSeed = Accepted("d2", Player::Person, {Entry(1, "BOB", 900)});
  // "70" begins with the day's seed 7, so a match on the beginning of the text would wrongly let
  // BOB in.
  otherSeed.seed = "70";
  Settle("ZORBLJ another seed", otherSeed);
  Verdict clockSeed = Accepted("d3", Player::Person, {Entry(1, "CAT", 800)});
  // An empty seed must match no day, though the entry still ranks in the all-time table.
  clockSeed.seed = "";
  Settle("ZORBLJ seeded by the clock", clockSeed);
  Settle("ZORBLJ machine", Accepted("d4", Player::Computer, {Entry(1, "ROBOT", 500)}));
  struct Case {
    std::string daily;
    bool computer;
    std::vector<long> scores;
  };
  const std::vector<Case> cases = {
      {"2026-12-21", false, {100}},
      {"2026-12-21", true, {500}},
      {"2026-12-22", false, {}},
      {"2026-12-23", false, {}},  // no seed drawn for it
  };
  for (const auto& c : cases) {
    ScoreQuery query;
    query.daily = c.daily;
    query.computer = c.computer;
    EXPECT_EQ(ScoresOf(store.Scores(query)), c.scores) << c.daily << " computer " << c.computer;
  }
  EXPECT_EQ(ScoresOf(store.Scores({})), (std::vector<long>{900, 800, 100})) << "the all-time table";
}

TEST_P(HallStoreTest, EqualScoresRankTheEarlierEntryFirst) {
  auto& store = Open();
  // Listed in the opposite order to their times, so the order of arrival cannot pass for the right
  // one. Date counts before time: 09:00 on the 21st ranks after 23:00 on the 20th.
  Settle("ZORBLJ later", Accepted("0b", Player::Person, {Entry(1, "LATE", 200, "12-21-2026", "09:00:00")}));
  Settle("ZORBLJ earlier", Accepted("0c", Player::Person,
                                    {Entry(1, "EARLY", 200, "12-20-2026", "23:00:00"),
                                     Entry(2, "EARLIER", 200, "12-20-2026", "08:00:00")}));
  const auto table = store.Scores({});
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].name, "EARLIER");
  EXPECT_EQ(table[1].name, "EARLY");
  EXPECT_EQ(table[2].name, "LATE");
}

TEST_P(HallStoreTest, NamesAreDataNotQueries) {
  auto& store = Open();
  // Pasted into a statement, the quote would end the text and the rest would run as SQL. The name
  // goes in twice, as an entry and as a filter, so both ways are covered.
  const std::string hostile = "x'); DROP TABLE entries; --";
  Settle("ZORBLJ hostile", Accepted("0d", Player::Person, {Entry(1, hostile, 50)}));
  ScoreQuery query;
  query.name = hostile;
  const auto table = store.Scores(query);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].name, hostile);
}

TEST_P(HallStoreTest, ARemovedEntryStaysRemoved) {
  auto& store = Open();
  const std::string id =
      Settle("ZORBLJ r1", Accepted("0e", Player::Person, {Entry(1, "CHEAT", 999)}));
  EXPECT_TRUE(store.RemoveEntry("0e", 1));
  // False means there was nothing to remove: the run is already gone here, and run 2 in the next
  // line was never listed.
  EXPECT_FALSE(store.RemoveEntry("0e", 1));
  EXPECT_FALSE(store.RemoveEntry("0e", 2));
  EXPECT_TRUE(store.Scores({}).empty());
  EXPECT_TRUE(store.Submission(id)->entries.empty());
  // The journal's last listed entry is gone, so the journal is no longer given out either.
  EXPECT_EQ(store.ListedJournal(id), std::nullopt);
  // The session's next journal holds run 1 again: it is not listed a second time.
  Settle("ZORBLJ r1-2", Accepted("0e", Player::Person, {Entry(1, "CHEAT", 999), Entry(2, "CHEAT", 5)}));
  EXPECT_EQ(ScoresOf(store.Scores({})), std::vector<long>{5});
}

// The version is kept in SQLite's user_version, which the test raises by one to play a hall newer
// than this code. The store has to throw when it opens such a file rather than work on tables it
// does not know.
TEST(HallSchemaTest, ADatabaseOfANewerHallIsRefused) {
  testing_support::ScratchFolder folder("hall-schema");
  const auto file = folder.path() / "hall.sqlite";
  { SqliteStore store(file); }
  int latest = 0;
  {
    // The connection lives in a block of its own, so it is closed before the store opens the file
    // again.
    SqliteConnection connection(file);
    latest = SchemaVersion(connection);
    EXPECT_GE(latest, 1);
    MigrateSchema(connection);
    EXPECT_EQ(SchemaVersion(connection), latest) << "migrating twice changes nothing";
    connection.Execute(("PRAGMA user_version = " + std::to_string(latest + 1)).c_str());
  }
  EXPECT_THROW(SqliteStore store(file), StoreError);
}

TEST(HallSchemaTest, TheDatabaseIsInWriteAheadMode) {
  testing_support::ScratchFolder folder("hall-wal");
  const auto file = folder.path() / "hall.sqlite";
  { SqliteStore store(file); }
  // Write-ahead mode is stored in the database file itself, so a plain connection that sets
  // nothing still reports it after the store has closed.
  SqliteConnection connection(file);
  SqliteStatement mode(connection.Handle(), "PRAGMA journal_mode");
  ASSERT_TRUE(mode.Step());
  EXPECT_EQ(mode.Text(0), "wal");
}

}  // namespace
