/*
 * Runs the end of a game against a real score file and then the screen that shows the table.
 * EndRun sets the player and score in the shared game state, loads the table and enters the score;
 * the loading takes the lock and the entering writes the file and gives the lock back, so the two
 * calls belong together. The file tests compare the bytes on disk with lines built here, while the
 * screen tests read the trace and the pixels of page 0. The lists of pictures are shared state as
 * well, so the fixture empties them around each test.
 */
#include "shell/high_scores.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "common/game_state.h"
#include "platform/files/file_lock.h"
#include "platform/kit/kit_state.h"
#include "platform/pcx/pcx.h"
#include "shell/high_score_file.h"
#include "shell/high_score_screen.h"
#include "shell/picture_lists.h"
#include "shell/text_util.h"
#include "support/game_fixture.h"
#include "support/scratch_folder.h"

namespace {

using testing_support::ScratchFolder;
using zorbles::G;

// A file line built column by column, apart from the code under test.
std::string Line(const std::string& name, int score, const std::string& date, const std::string& time) {
  // Same columns as the table file, 56 characters, but with the line end included, so lines can be
  // joined directly and line n starts at byte 58 * n, counted from 0.
  std::string line = name;
  line.resize(21, ' ');
  const std::string digits = std::to_string(score);
  return line + std::string(15 - digits.size(), ' ') + digits + " " + date + " " + time + "\r\n";
}
const std::string kEmptyLine = Line("", -1, "          ", "        ");

class HighScoresTest : public testing_support::GameTest {
 protected:
  // The base fixture goes first here and last in TearDown, so the lists are only touched while the
  // game's surroundings are set up. A list left over from another test would put a picture where
  // stripes are expected.
  void SetUp() override {
    GameTest::SetUp();
    zorbles::Lists().hs = {};
  }
  void TearDown() override {
    zorbles::Lists().hs = {};
    GameTest::TearDown();
  }
  // One run's end without the screen: the player's name and score, then the two file steps.
  static int EndRun(const std::string& name, int score) {
    // The score goes into slot 1 with all others cleared, and entering it also puts the combined
    // score into slot 0.
    G().playerName = zorbles::FixedText(name, 15);
    G().testScores = {};
    G().testScores[1] = static_cast<std::int16_t>(score);
    zorbles::LoadHighScores();
    // -5 is neither 0 nor a place from 1 to 20, so a rank that was never set would show in the
    // result.
    std::int16_t rank = -5;
    zorbles::EnterHighScore(rank);
    return rank;
  }
  // Pages are stored row by row, 320 colour numbers to a row: (317, 6) is at 6 * 320 + 317 = 2237.
  static int Pixel(int x, int y) { return kit::Kit().pages[0]->at(static_cast<std::size_t>(y * 320 + x)); }
  ScratchFolder folder_{"scores"};
};

TEST_F(HighScoresTest, WithoutAFileTheScoreIsEntryOneOfANewFile) {
  EXPECT_EQ(EndRun("ZORBO", 37), 1);
  const std::string file = ScratchFolder::Read("ZORBLES.hi");
  ASSERT_EQ(file.size(), 20u * 58) << file;
  // The time starts at byte 48, after 21 + 15 + 1 + 10 + 1 columns. It is copied from the file
  // itself because the seconds depend on how far the clock has run; the next check covers hour and
  // minute.
  EXPECT_EQ(file.substr(0, 58), Line("ZORBO", 37, "12-20-2026", file.substr(48, 8)));
  EXPECT_EQ(file.substr(48, 6), "12:00:") << "the time of the virtual clock";
  for (std::size_t i = 1; i < 20; ++i) EXPECT_EQ(file.substr(58 * i, 58), kEmptyLine) << "line " << i + 1;
  EXPECT_EQ(G().testScores[0], 37) << "the scores are combined first";
}

TEST_F(HighScoresTest, EveryRunEndRewritesTheFileEvenWithoutAnEntry) {
  std::string full;
  for (int i = 1; i <= 20; ++i) full += Line("P" + std::to_string(i), 200 - i, "01-02-1994", "03:04:05");
  ScratchFolder::Write("ZORBLES.hi", full);
  // The lowest score in the file is 200 - 20 = 180, and an equal score does not displace it.
  EXPECT_EQ(EndRun("LOW", 180), 0);
  EXPECT_EQ(ScratchFolder::Read("ZORBLES.hi"), full);

  // A hand-edited file is read as the game reads it and written back in the game's own form.
  const std::string edited = "garbage\r\n" + Line("ANN", 50, "01-02-1994", "03:04:05") + "\n" +
                             Line("BIG", 70000, "01-02-1994", "03:04:05") + "\r\n" +
                             "  " + Line("BOB", 20, "01-02-1994", "03:04:05");
  // The garbage is too short for an entry, 70000 does not fit 16 bits, the extra line ends make
  // empty lines, and the blanks before BOB are trimmed. ANN and BOB remain, and 37 goes between
  // them.
  ScratchFolder::Write("ZORBLES.hi", edited);
  EXPECT_EQ(EndRun("CID", 37), 2);
  const std::string file = ScratchFolder::Read("ZORBLES.hi");
  EXPECT_EQ(file.substr(0, 58), Line("ANN", 50, "01-02-1994", "03:04:05"));
  // Only the name columns are compared, since this entry carries the current time.
  EXPECT_EQ(file.substr(58, 21), zorbles::FixedText("CID", 21));
  EXPECT_EQ(file.substr(116, 58), Line("BOB", 20, "01-02-1994", "03:04:05"));
  EXPECT_EQ(file.substr(174, 58), kEmptyLine);
}

TEST_F(HighScoresTest, WithoutTheLockTheOldFileStaysAndTheRunGoesOn) {
  // A directory under the lock's name cannot be opened as a lock file, so the lock is never
  // obtained.
  std::filesystem::create_directory("ZORBLES.hi.lock");
  // One line of 58 bytes, so even a rewrite with the same entry would show, as the game writes 20
  // lines.
  const std::string old = Line("ANN", 50, "01-02-1994", "03:04:05");
  ScratchFolder::Write("ZORBLES.hi", old);
  EXPECT_EQ(EndRun("BOB", 60), 1) << "the table in memory still takes the score";
  EXPECT_EQ(zorbles::HighScores()[1].name, zorbles::FixedText("ANN", 15));
  EXPECT_EQ(ScratchFolder::Read("ZORBLES.hi"), old);
}

TEST_F(HighScoresTest, TheLockIsFreeAgainAfterTheEntry) {
  EndRun("ANN", 5);
  EXPECT_TRUE(kit::FileLock::Acquire("ZORBLES.hi.lock", std::chrono::milliseconds(0)).held());
  zorbles::LoadHighScores();
  // The second request comes from the same process and must still be refused. With a wait of 0 the
  // answer comes at once.
  EXPECT_FALSE(kit::FileLock::Acquire("ZORBLES.hi.lock", std::chrono::milliseconds(0)).held())
      << "held from the reading to the writing";
  std::int16_t rank = 0;
  zorbles::EnterHighScore(rank);
  EXPECT_TRUE(kit::FileLock::Acquire("ZORBLES.hi.lock", std::chrono::milliseconds(0)).held());
}

TEST_F(HighScoresTest, AFullDiskLeavesTheOldFileWhole) {
  const std::string old = Line("ANN", 50, "01-02-1994", "03:04:05") + Line("BOB", 40, "01-02-1994", "03:04:05");
  ScratchFolder::Write("ZORBLES.hi", old);
  // The size limit and the ignored signal apply to the whole process, so they are set in a child
  // and the later tests keep normal conditions.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Any file larger than 100 bytes cannot be written, as on a disk that is full.
    std::signal(SIGXFSZ, SIG_IGN);
    // The new table needs 1160 bytes and fails at this limit. With SIGXFSZ ignored, the write
    // returns an error instead of ending the process.
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // 45 goes between 50 and 40, so BOB moves to index 2. The child reports through its exit code,
    // because the parent would not see a failed check made here, and _exit keeps it out of the
    // fixture's cleanup.
    const int rank = EndRun("CID", 45);
    ::_exit(rank == 2 && zorbles::HighScores()[2].score == 40 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run went on with the table in memory";
  EXPECT_EQ(ScratchFolder::Read("ZORBLES.hi"), old);
  // An unfinished new file must be removed after the failure; only the lock file may stay beside
  // the table.
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_TRUE(entry.path().filename() == "ZORBLES.hi" || entry.path().filename() == "ZORBLES.hi.lock")
        << entry.path() << " left behind";
}

TEST_F(HighScoresTest, TheScreenOverStripesWithTheNewEntryHighlighted) {
  Start("at 1 click 100 100\n");
  zorbles::Lists().hs = {};
  EndRun("ANN", 50);
  const int rank = EndRun("BOB", 60);
  zorbles::ShowHighScores(rank);
  const std::string t = trace();
  EXPECT_NE(t.find("text 0 0 14 13 \"High Scores\""), std::string::npos) << t;
  // The last number is the colour, 12 for the entry whose rank was passed and 15 for the others.
  // The text stops before the seconds, which depend on the clock.
  EXPECT_NE(t.find("text 0 1 0 12 \"BOB             000060 12-20-26 12:00:"), std::string::npos) << "highlighted";
  EXPECT_NE(t.find("text 0 2 0 15 \"ANN             000050 12-20-26 12:00:"), std::string::npos);
  for (int row = 3; row <= 20; ++row)
    EXPECT_NE(t.find("text 0 " + std::to_string(row) + " 0 15 \" \""), std::string::npos) << "row " << row;
  EXPECT_NE(t.find("text 0 22 8 13 \"Click Mouse To Continue\""), std::string::npos);
  EXPECT_NE(t.find("text 0 23 9 11 \"Pemby's Ziroz Ovezira\""), std::string::npos);
  // Every ten rows six of colour 1, then five of colour 5 of which the next stripe covers the last,
  // but for the last stripe; the rows below it stay 1. (The right edge is clear of the text but
  // for the two entries.)
  const int expected[][2] = {{0, 1}, {5, 1}, {6, 5}, {26, 5}, {29, 5}, {30, 1}, {186, 5}, {190, 5}, {191, 1}, {199, 1}};
  // The list jumps from row 6 to row 26 and so leaves out the two entries, whose 40 characters
  // reach the right edge.
  for (const auto& [y, colour] : expected) EXPECT_EQ(Pixel(317, y), colour) << "row " << y;
}

TEST_F(HighScoresTest, TheScreenOverAPictureUsesItsOwnColours) {
  std::vector<std::uint8_t> pixels(320 * 200, 7);
  const std::vector<std::uint8_t> pcx = kit::pcx::Encode(pixels.data(), 320, 200, kit::Palette{});
  ScratchFolder::Write("hs1.pcx", std::string(pcx.begin(), pcx.end()));
  Start("at 1 key x\n");
  // Rank 0 highlights nothing. Over a picture the two bottom lines change to colours 14 and 15,
  // from 13 and 11 over stripes.
  zorbles::Lists().hs = {" 1", "hs1.pcx"};
  zorbles::ShowHighScores(0);
  const std::string t = trace();
  EXPECT_NE(t.find("picture \"hs1.pcx\" 0"), std::string::npos) << t;
  EXPECT_NE(t.find("text 0 0 14 13 \"High Scores\""), std::string::npos);
  EXPECT_NE(t.find("text 0 22 8 14 \"Click Mouse To Continue\""), std::string::npos);
  EXPECT_NE(t.find("text 0 23 9 15 \"Pemby's Ziroz Ovezira\""), std::string::npos);
  EXPECT_EQ(Pixel(317, 199), 7) << "the picture behind";

  // A listed picture that cannot be found must lead back to the stripes and their text colours.
  Start("at 1 key x\n");
  zorbles::Lists().hs = {" 1", "missing.pcx"};
  zorbles::ShowHighScores(0);
  EXPECT_NE(trace().find("text 0 23 9 11 \"Pemby's Ziroz Ovezira\""), std::string::npos) << "stripes instead";
  EXPECT_EQ(Pixel(317, 6), 5);
}

}  // namespace
