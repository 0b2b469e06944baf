/*
 * Runs the whole check of a submission against a journal that the real game records while the test
 * is being set up. The fixture has the computer play two runs in a scratch folder, then keeps the
 * journal, the pictures and the verify tool for the tests. VerifySubmission replays the journal
 * with that tool, and its entries are compared with those the game wrote into its own table. Other
 * tests alter the journal, the pictures or the limits and look for the matching refusal. The last
 * one starts the tool from a shell and checks its output and exit status.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "hall/verify/verification.h"
#include "platform/files/files.h"
#include "shell/high_score_file.h"
#include "shell/text_util.h"
#include "support/journal_edit.h"

namespace {

namespace fs = std::filesystem;
using kit::journal::Kind;
using kit::journal::Record;
using zorbles::hall::HallEntry;
using zorbles::hall::Verdict;

// A series the computer plays in the game itself, recorded in a folder of the build's pictures
// whose table starts with an entry no run of the series reaches.
class HallVerificationTest : public ::testing::Test {
 protected:
  // The name is not ROBOT, so LocalRobotEntries passes over it; if the replay listed it, the
  // number of entries would no longer match.
  static constexpr char kHugeEntry[] = "CHEAT                          32000 12-01-2026 09:00:00\r\n";

  void SetUp() override {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy(ZORBLES_RUN_FOLDER_FOR_TESTS, folder_, fs::copy_options::recursive);
    // Written after the copy, which may bring a table of its own, and before the game starts, so
    // the recording begins with this entry.
    kit::WriteFileReplacing((folder_ / "ZORBLES.hi").string(), kHugeEntry);
    // The game runs inside the folder, so it reads its pictures and writes its table and series.zj
    // there. Two runs, seed 5 and the date 12-21-2026 come back in the verdict as two entries, "5"
    // and "2026-12-21".
    const std::string command = "cd '" + folder_.string() + "' && '" ZORBLES_GAME_FOR_TESTS +
                                "' --headless --autoplay --autoplay-runs 2 =6 --seed 5 --date 12-21-2026"
                                " --start-time 10:00:00 --record series.zj >/dev/null 2>&1";
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a missing
    // journal.
    ASSERT_EQ(std::system(command.c_str()), 0);
    journal_ = kit::ReadWholeFile((folder_ / "series.zj").string(), 64 << 20).bytes;
    setup_.pictures = folder_;
    setup_.program = ZORBLES_VERIFY_TOOL_FOR_TESTS;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The entries of the local table the series wrote, in the order of their times (its runs').
  std::vector<HallEntry> LocalRobotEntries() const {
    const auto table = zorbles::ParseHighScores(kit::ReadWholeFile((folder_ / "ZORBLES.hi").string(), 1 << 16).bytes, false);
    std::vector<HallEntry> entries;
    for (const auto& e : table)
      if (zorbles::TrimText(e.name) == "ROBOT") entries.push_back({0, "ROBOT", e.score, e.date, e.time});
    // Times have a fixed width, HH:MM:SS, so comparing them as text puts them in order within a
    // day. The run numbers are left at 0 because the table does not hold them.
    std::sort(entries.begin(), entries.end(), [](const HallEntry& a, const HallEntry& b) { return a.time < b.time; });
    return entries;
  }

  Verdict Verify(const std::string& journal) const { return zorbles::hall::VerifySubmission(journal, setup_); }

  // The process id keeps test programs that run at the same time out of each other's folders.
  fs::path folder_ = fs::temp_directory_path() / ("zorbles-hall-verify-" + std::to_string(::getpid()));
  std::string journal_;
  zorbles::hall::VerifySetup setup_;
};

// Runs are checked against the position, 1 for the first entry, and not against want, whose runs
// are 0. The ASSERT on the sizes leaves this function before the loop could read past the end of
// want.
void ExpectSameEntries(const std::vector<HallEntry>& got, const std::vector<HallEntry>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].run, static_cast<int>(i) + 1) << what;
    EXPECT_EQ(got[i].name, want[i].name) << what;
    EXPECT_EQ(got[i].score, want[i].score) << what;
    EXPECT_EQ(got[i].date, want[i].date) << what;
    EXPECT_EQ(got[i].time, want[i].time) << what;
  }
}

TEST_F(HallVerificationTest, ASeriesListsTheEntriesItsRunEndsWroteAndNeverTheTableItStartedWith) {
  const Verdict verdict = Verify(journal_);
  ASSERT_TRUE(verdict.accepted) << verdict.reason;
  const std::vector<HallEntry> local = LocalRobotEntries();
  ASSERT_EQ(local.size(), 2u);
  ExpectSameEntries(verdict.entries, local, "the whole series");
  EXPECT_EQ(verdict.player, zorbles::hall::Player::Computer);
  EXPECT_EQ(verdict.seed, "5");
  EXPECT_EQ(verdict.startDay, "2026-12-21");
  EXPECT_EQ(verdict.session.size(), 32u);
  EXPECT_EQ(verdict.version, zorbles::hall::VerifiableVersions().front());

  // Cut short after the first run end, as a client sends it mid-session: that run alone, under
  // the same session.
  kit::journal::Reader reader(journal_);
  // Reads through the whole journal and keeps the offset just after the last file record whose a
  // is 0, the records these tests take as reads of the table. The cut leaves three more bytes
  // after it.
  std::size_t lastTableRead = 0;
  while (const auto r = reader.Next())
    if (r->kind == Kind::kFile && r->a == 0) lastTableRead = reader.offset();
  const Verdict cut = Verify(journal_.substr(0, lastTableRead + 3));
  ASSERT_TRUE(cut.accepted) << cut.reason;
  EXPECT_EQ(cut.session, verdict.session);
  ExpectSameEntries(cut.entries, {local[0]}, "cut after the first run");
}

TEST_F(HallVerificationTest, ForgedJournalsAreRefusedOrListOnlyTheRunEndsOwnEntries) {
  const std::vector<HallEntry> local = LocalRobotEntries();
  // Changes the records and encodes the journal again, so its checksums fit. The replay, and not
  // the check for damage, has to notice the forgery.
  const auto forged = [&](const std::function<void(std::vector<Record>&)>& change) {
    return testing_support::EditJournal(journal_, {}, change);
  };
  const auto tableReads = [&](const std::string& before, const std::string& after) {
    // The records only point at their bytes, so the new ones must stay in place until the journal
    // is written. A deque does not move its elements as it grows, and this one lives until
    // forged() has returned.
    std::deque<std::string> tables;  // the records' new bytes live here while they are written
    return forged([&](std::vector<Record>& records) {
      for (Record& r : records)
        if (r.kind == Kind::kFile && r.a == 0) r.data = tables.emplace_back(before + std::string(r.data) + after);
    });
  };
  // Every read of the table says it held one more entry at the top: the table screen
  // shows it, and the replay leaves the recording there.
  const std::string tableForged = tableReads("FORGED                         32767 12-01-2026 08:00:00\r\n", "");
  // A line the program skips: the screens stay the same and the replay keeps step.
  const std::string tableJunk = tableReads("FORGED 32767 12-01-2026 08:00:00\r\n", "");
  const Verdict junk = Verify(tableJunk);
  ASSERT_TRUE(junk.accepted) << junk.reason;
  ExpectSameEntries(junk.entries, local, "the table's reads hold a skipped line");

  // The name typed on the name board is another.
  const std::string keyChanged = forged([](std::vector<Record>& records) {
    // Only the first R pressed is changed, to a Q; the rest of the recording still shows what
    // followed from the R.
    const auto key = std::find_if(records.begin(), records.end(), [](const Record& r) { return r.kind == Kind::kKey && r.a == 'R'; });
    ASSERT_NE(key, records.end());
    key->a = 'Q';
  });
  const std::string otherVersion = testing_support::EditJournal(journal_, [](kit::journal::Header& h) { h.program = "0.0.0"; });

  const struct {
    const char* name;
    std::string journal;
    const char* says;
  } refused[] = {
      {"the table's reads changed", tableForged, "the screen differs from the recording's"},
      {"a record changed, checksums made anew", keyChanged, "the replay went out of step with the journal"},
      {"a version the hall does not verify", otherVersion, "update the game"},
  };
  for (const auto& c : refused) {
    const Verdict verdict = Verify(c.journal);
    EXPECT_FALSE(verdict.accepted) << c.name;
    // A refusal must not carry entries along, not even those of the runs before the replay went
    // wrong.
    EXPECT_TRUE(verdict.entries.empty()) << c.name;
    EXPECT_NE(verdict.reason.find(c.says), std::string::npos) << c.name << ": " << verdict.reason;
  }
}

TEST_F(HallVerificationTest, OtherPicturesAndReplaysPastTheLimitsAreRefused) {
  const fs::path other = folder_ / "other";
  fs::create_directories(other);
  // Copies plain files only, which also leaves out the folder "other", since it lies inside the
  // folder being copied.
  for (const auto& file : fs::directory_iterator(folder_))
    if (file.is_regular_file()) fs::copy_file(file.path(), other / file.path().filename());
  // One changed list of pictures is enough to give the folder another digest than the journal's.
  kit::WriteFileReplacing((other / "back.fil").string(), "back1.pcx\r\n");
  const fs::path spinner = folder_ / "spinner.sh";
  // The loop keeps the processor busy. A script that slept would use almost no processor time and
  // never reach the limit of one second.
  kit::WriteFileReplacing(spinner.string(), "#!/bin/sh\nwhile :; do :; done\n");
  // The script needs the right to execute, or the case would end as a replay that cannot start.
  fs::permissions(spinner, fs::perms::owner_all);

  const struct {
    const char* name;
    std::function<void(zorbles::hall::VerifySetup&)> change;
    const char* says;
  } cases[] = {
      {"other pictures", [&](auto& s) { s.pictures = other; }, "recorded with other pictures"},
      {"a session longer than the hall replays", [](auto& s) { s.limits.virtualSeconds = 60; },
       "longer than the hall replays"},
      {"a journal larger than the hall takes", [](auto& s) { s.limits.journalBytes = 4096; }, "larger than the hall takes"},
      // A replay that never ends, as a stand-in for a journal that costs too much: the processor limit ends it.
      {"a replay past the processor limit", [&](auto& s) { s.program = spinner, s.limits.cpuSeconds = 1; },
       "more than the hall's 1 s of processor time"},
      {"a replay that cannot start", [](auto& s) { s.program = "/nonexistent/zorbles-hall"; },
       "could not start its replay"},
  };
  for (const auto& c : cases) {
    // Each case changes a fresh copy, so a limit or program set by one does not reach the next.
    zorbles::hall::VerifySetup setup = setup_;
    c.change(setup);
    const Verdict verdict = zorbles::hall::VerifySubmission(journal_, setup);
    EXPECT_FALSE(verdict.accepted) << c.name;
    EXPECT_NE(verdict.reason.find(c.says), std::string::npos) << c.name << ": " << verdict.reason;
  }
}

// The command a person runs by hand: the verdict as JSON on standard output, and the status.
TEST_F(HallVerificationTest, TheVerifyCommandPrintsTheVerdictAndExitsByIt) {
  // Replaces the byte at offset 40 and keeps the length, so the file is damaged but not cut short.
  kit::WriteFileReplacing((folder_ / "damaged.zj").string(), journal_.substr(0, 40) + "!" + journal_.substr(41));
  const struct {
    const char* name;
    std::string arguments;
    // The tool exits with 0 for an accepted journal, 1 for a refused one, and 2 when the file is
    // missing or the arguments are wrong.
    int status;
    // An empty text is found in any output, so for status 2 only the status is checked.
    const char* prints;
  } cases[] = {
      {"a whole series", "--pictures . --verify series.zj", 0, "\"accepted\":true"},
      {"the options in another order", "--verify series.zj --pictures .", 0, "\"name\":\"ROBOT\""},
      {"a damaged journal", "--verify damaged.zj --pictures .", 1, "a damaged journal"},
      {"no such file", "--verify missing.zj --pictures .", 2, ""},
      {"no journal named", "--verify", 2, ""},
      {"something else", "--verify series.zj --port 80", 2, ""},
  };
  for (const auto& c : cases) {
    // Standard error is thrown away, so the texts looked for must come from standard output.
    const std::string command = "cd '" + folder_.string() + "' && '" ZORBLES_VERIFY_TOOL_FOR_TESTS "' " + c.arguments +
                                " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // The output has been read to its end by now, so the tool was not stopped by a closed pipe.
    // pclose returns a wait status, from which WEXITSTATUS takes the exit code.
    const int status = ::pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.name;
    EXPECT_NE(out.find(c.prints), std::string::npos) << c.name << ": " << out;
  }
}

}  // namespace
