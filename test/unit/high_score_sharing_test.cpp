// The table file against kills in the middle of a write and against copies that end runs at the
// same moment: real processes, forked from the test.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "common/game_state.h"
#include "shell/high_score_file.h"
#include "shell/high_scores.h"
#include "shell/text_util.h"
#include "support/game_fixture.h"
#include "support/scratch_folder.h"

namespace {

using testing_support::ScratchFolder;
using zorbles::G;

void EndRun(const std::string& name, int score) {
  G().playerName = zorbles::FixedText(name, 15);
  G().testScores = {};
  G().testScores[1] = static_cast<std::int16_t>(score);
  zorbles::LoadHighScores();
  std::int16_t rank = 0;
  zorbles::EnterHighScore(rank);
}

// The names of the table's entries, best first, empty entries left out.
std::vector<std::string> Names(const std::string& file) {
  std::vector<std::string> names;
  for (const zorbles::HighScoreEntry& entry : zorbles::ParseHighScores(file, false))
    if (entry.score >= 0) names.push_back(zorbles::TrimText(entry.name));
  return names;
}

// The names after `runs` runs that scored 1, 2, 3, ... in turn: the last 20, the latest first.
std::vector<std::string> NamesAfter(int runs) {
  std::vector<std::string> names;
  for (int i = runs; i >= 1 && i > runs - 20; --i) names.push_back("RUN " + std::to_string(i));
  return names;
}

// The new file of a write in progress is there.
bool AWriteIsUnfinished() {
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().filename().string().rfind(".ZORBLES.hi.", 0) == 0) return true;
  return false;
}

class HighScoreSharingTest : public testing_support::GameTest {
 protected:
  ScratchFolder folder_{"sharing"};
};

TEST_F(HighScoreSharingTest, AKillDuringAWriteLeavesTheOldTableOrTheNew) {
  std::mt19937 random(20261221);
  int insideWrite = 0;
  for (int round = 0; round < 150; ++round) {
    std::filesystem::remove("ZORBLES.hi");
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(done[0]);
      // One byte on the pipe after every completed run end.
      for (int run = 1;; ++run) {
        EndRun("RUN " + std::to_string(run), run);
        if (::write(done[1], "w", 1) != 1) ::_exit(1);
      }
    }
    ::close(done[1]);
    const int waitFor = std::uniform_int_distribution<int>(0, 6)(random);
    char byte = 0;
    for (int i = 0; i < waitFor; ++i) ASSERT_EQ(::read(done[0], &byte, 1), 1);
    int status = 0;
    if (round % 2 == 0) {
      // Stopped while its new file is there, the writer is inside a write for certain.
      for (int attempt = 0;; ++attempt) {
        ASSERT_LT(attempt, 1'000'000) << "never caught inside a write";
        if (!AWriteIsUnfinished()) continue;
        ::kill(child, SIGSTOP);
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        if (AWriteIsUnfinished()) break;
        ::kill(child, SIGCONT);
      }
    } else {
      // A moment into the next write, or between two, different every round.
      volatile int spin = 0;
      for (int i = std::uniform_int_distribution<int>(0, 200000)(random); i > 0; --i) spin = spin + 1;
    }
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
    int completed = waitFor;
    while (::read(done[0], &byte, 1) == 1) ++completed;
    ::close(done[0]);

    // A kill inside a write leaves the unfinished new file beside the table.
    bool unfinished = false;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      if (entry.path().filename().string().rfind(".ZORBLES.hi.", 0) == 0) {
        unfinished = true;
        std::filesystem::remove(entry.path());
      }
    }
    insideWrite += unfinished;
    const std::string file = ScratchFolder::Read("ZORBLES.hi");
    if (completed == 0 && file == "<none>") continue;
    ASSERT_EQ(file.size(), 20u * 58) << "round " << round << ": a cut-off file";
    ASSERT_EQ(zorbles::FormatHighScores(zorbles::ParseHighScores(file, false)), file) << "round " << round;
    const std::vector<std::string> names = Names(file);
    if (names != NamesAfter(completed)) {
      ASSERT_EQ(names, NamesAfter(completed + 1)) << "round " << round << ": neither the old table nor the new";
    }
  }
  EXPECT_GE(insideWrite, 75) << "every other kill falls inside a write";
}

TEST_F(HighScoreSharingTest, TwoCopiesEndingRunsAtOnceKeepEveryEntry) {
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  pid_t children[2];
  for (int copy = 0; copy < 2; ++copy) {
    children[copy] = ::fork();
    ASSERT_GE(children[copy], 0);
    if (children[copy] == 0) {
      ::close(go[1]);
      char byte = 0;
      if (::read(go[0], &byte, 1) != 0) ::_exit(2);  // both start when the pipe closes
      for (int run = 1; run <= 10; ++run) EndRun((copy == 0 ? "ANN " : "BOB ") + std::to_string(run), 100 - run);
      ::_exit(0);
    }
  }
  ::close(go[0]);
  ::close(go[1]);
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::vector<std::string> names = Names(ScratchFolder::Read("ZORBLES.hi"));
  const std::set<std::string> kept(names.begin(), names.end());
  EXPECT_EQ(names.size(), 20u);
  for (int run = 1; run <= 10; ++run) {
    EXPECT_TRUE(kept.count("ANN " + std::to_string(run))) << "ANN " << run << " lost";
    EXPECT_TRUE(kept.count("BOB " + std::to_string(run))) << "BOB " << run << " lost";
  }
}

}  // namespace
