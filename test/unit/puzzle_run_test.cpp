#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/game_state.h"
#include "common/random.h"
#include "common/shell_hooks.h"
#include "platform/kit/events.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/pcx/pcx.h"
#include "game/function_keys.h"
#include "shell/picture_lists.h"
#include "game/top_bar.h"
#include "skilltests/puzzle.h"
#include "skilltests/puzzle_picture.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;
using zorbles::G;

constexpr int kTileColour = 100;  // tile t is painted in colour 100 + t

// A test run of the puzzle: a picture whose tiles each have a colour of their own, the shell's
// event handlers and quit box, and readings of the board from the pages.
class PuzzleRunTest : public testing_support::GameTest {
 protected:
  static void SetUpTestSuite() {
    folder_ = new fs::path(fs::temp_directory_path() / ("zorbles-puzzle-" + std::to_string(::getpid())));
    fs::create_directories(*folder_);
    std::vector<std::uint8_t> pixels(320 * 200);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) pixels[static_cast<std::size_t>(y * 320 + x)] = static_cast<std::uint8_t>(kTileColour + y / 50 * 4 + x / 80 + 1);
    kit::Palette palette{};
    palette[3 * 101] = 63;
    const std::vector<std::uint8_t> file = kit::pcx::Encode(pixels.data(), 320, 200, palette);
    std::ofstream(*folder_ / "tiles.pcx", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  void TearDown() override {
    zorbles::Hooks() = {};
    GameTest::TearDown();
  }
  static void TearDownTestSuite() {
    fs::remove_all(*folder_);
    delete folder_;
  }

  // Starts over with the script, the game's state, the timer's handler and a fixed seed.
  void Run(const std::string& script, const zorbles::PictureList& list, std::uint32_t seed = 5) {
    Start(script);
    G().chancesPerTest = static_cast<zorbles::int16>(chancesPerTest_);
    zorbles::InstallEventTraps();
    zorbles::InstallShellHooks();
    G().currentTest = 6;
    G().testKind = 2;
    zorbles::LastPuzzlePicture() = lastPicture_;
    zorbles::SeedRandom(seed);
    zorbles::RunPuzzleTest(list);
  }

  static zorbles::PictureList Tiles() {
    zorbles::PictureList list;
    list[0] = " 1";
    list[1] = (*folder_ / "tiles.pcx").string();
    return list;
  }

  static int Pixel(int page, int x, int y) { return kit::Kit().pages[page]->at(static_cast<std::size_t>(y * 320 + x)); }

  // The tile each cell shows on the page, by the colour at the cell's centre.
  static std::array<int, 16> BoardOn(int page) {
    std::array<int, 16> board{};
    for (int cell = 0; cell < 16; ++cell) board[cell] = Pixel(page, cell % 4 * 80 + 40, cell / 4 * 50 + 25) - kTileColour;
    return board;
  }

  // Clicks that solve the board by putting the right tile into each cell in turn.
  static std::string SolvingClicks(std::array<int, 16> board, double from, double every, int& swaps) {
    std::ostringstream script;
    double t = from;
    swaps = 0;
    for (int cell = 0; cell < 16; ++cell) {
      if (board[cell] == cell + 1) continue;
      const int holder = static_cast<int>(std::find(board.begin(), board.end(), cell + 1) - board.begin());
      for (int c : {cell, holder}) {
        script << "at " << t << " click " << c % 4 * 80 + 40 << " " << c / 4 * 50 + 25 << "\n";
        t += every;
      }
      std::swap(board[cell], board[holder]);
      ++swaps;
    }
    return script.str();
  }

  // The scores the status line showed, in order, on the screen or on the page composed for it.
  std::vector<int> StatusScores() const {
    std::vector<int> scores;
    const std::regex line("text [01] 0 1 0 \"(\\d{3}) \\d{3}\"");
    const std::string t = trace();
    for (std::sregex_iterator it(t.begin(), t.end(), line), end; it != end; ++it) scores.push_back(std::stoi((*it)[1]));
    return scores;
  }

  int Count(const std::string& text) const {
    int n = 0;
    const std::string t = trace();
    for (std::size_t at = t.find(text); at != std::string::npos; at = t.find(text, at + 1)) ++n;
    return n;
  }

  int chancesPerTest_ = 100;
  std::string lastPicture_;
  static fs::path* folder_;
};

fs::path* PuzzleRunTest::folder_ = nullptr;

TEST_F(PuzzleRunTest, TheShuffledBoardIsTheWholePictureCutIntoFramedTiles) {
  Run("at 2.5 click 10 10\nat 3.5 key Esc\n", Tiles());
  std::array<int, 16> board = BoardOn(1);
  std::array<int, 16> sorted = board;
  std::sort(sorted.begin(), sorted.end());
  for (int t = 0; t < 16; ++t) EXPECT_EQ(sorted[t], t + 1) << "every tile once";
  int home = 0;
  for (int cell = 0; cell < 16; ++cell) home += board[cell] == cell + 1;
  EXPECT_LE(home, 3);
  EXPECT_EQ(G().chancesUsed, home) << "the second number of the status line";
  for (int cell = 0; cell < 16; ++cell) {
    const int x = cell % 4 * 80, y = cell / 4 * 50;
    EXPECT_EQ(Pixel(1, x + 79, y + 20), 15) << "a white frame over every cell";
    EXPECT_EQ(Pixel(1, x + 30, y + 49), 15);
    EXPECT_EQ(Pixel(1, x + 78, y + 48), kTileColour + board[cell]) << "the tile up to its frame";
  }
  EXPECT_EQ(zorbles::LastPuzzlePicture(), Tiles()[1]);
  EXPECT_EQ(G().testScores[6], 0) << "Esc gives up";
  EXPECT_EQ(Count("music \"mbmnt200"), 0) << "no tune after giving up";
  EXPECT_EQ(G().testDone, G().TRUE);
  EXPECT_FALSE(kit::IsTrapOn(kit::Trap::kTimer));
  EXPECT_EQ(Pixel(0, 160, 100), 0) << "dissolved to black";
  EXPECT_EQ(G().savedPalette[3 * 101], 63) << "the picture's colours saved";
}

TEST_F(PuzzleRunTest, ASolvingScriptEndsTheRunWithTheSecondsTakenOffTheScore) {
  // The board depends only on the seed and what happened before the shuffle: look, then solve.
  Run("at 2.5 click 10 10\nat 3 key Esc\n", Tiles());
  const std::array<int, 16> board = BoardOn(1);
  int swaps = 0;
  const std::string clicks = SolvingClicks(board, 4.0, 0.25, swaps);
  ASSERT_GE(swaps, 7);
  const double solvedAt = 4.0 + 0.25 * (2 * swaps - 1);
  Run("at 2.5 click 10 10\n" + clicks + "at 40 key x\nat 41 key x\n", Tiles());

  // The timer came on at the click at 2.5 and ticks every second until the last click.
  const int ticks = static_cast<int>(solvedAt - 2.5);
  EXPECT_EQ(Count("trap \"timer\""), ticks);
  EXPECT_EQ(G().testScores[6], 100 - ticks);
  EXPECT_EQ(G().chancesUsed, 16);
  EXPECT_EQ(Count("music \"mbmnt200o2l8ccccg2.p8\""), 1);
  const std::array<int, 16> solved = BoardOn(1);
  for (int cell = 1; cell < 16; ++cell) EXPECT_EQ(solved[cell], cell + 1);
  const std::vector<int> scores = StatusScores();
  ASSERT_FALSE(scores.empty());
  EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend())) << "the score only falls";
  EXPECT_EQ(scores.back(), 100 - ticks);
}

TEST_F(PuzzleRunTest, TheScoreFallsOnceASecondAndStopsAtZero) {
  chancesPerTest_ = 3;
  Run("at 2.5 click 10 10\nat 9 key Esc\n", Tiles());
  EXPECT_EQ(Count("trap \"timer\""), 6) << "the timer goes on at 0";
  EXPECT_EQ(Count("music \"mbmlt200l8o2\""), 6) << "and so does its tick";
  const std::vector<int> scores = StatusScores();
  EXPECT_EQ(scores.size(), 7u) << "refreshed at the first clock tick past 0.85 s: 7 times in 6.5 s";
  ASSERT_FALSE(scores.empty());
  EXPECT_EQ(scores.front(), 3);
  EXPECT_EQ(scores.back(), 0);
  EXPECT_EQ(*std::min_element(scores.begin(), scores.end()), 0);
}

TEST_F(PuzzleRunTest, AChoiceIsKeptThroughALookAtThePictureAndTheClickEndingALookChooses) {
  Run("at 2.5 click 10 10\nat 3 key Esc\n", Tiles());
  const std::array<int, 16> before = BoardOn(1);
  Run(
      "at 2.5 click 10 10\n"
      "at 4 click 40 25\n"      // cell 1: only chosen
      "at 5 key Space\n"        // the whole picture, while the clock runs
      "at 6 key x\n"
      "at 7 click 300 190\n"    // cell 16: swapped with cell 1
      "at 7.5 key Space\n"
      "at 8.5 click 120 25\n"   // ends the look and chooses cell 2
      "at 9 click 200 25\n"     // cell 3: swapped with cell 2
      "at 10 key Esc\n",
      Tiles());
  std::array<int, 16> expected = before;
  std::swap(expected[0], expected[15]);
  std::swap(expected[1], expected[2]);
  EXPECT_EQ(BoardOn(1), expected);
  const std::vector<int> scores = StatusScores();
  ASSERT_FALSE(scores.empty());
  EXPECT_LT(scores.back(), 97) << "the clock ran during the look";
}

TEST_F(PuzzleRunTest, APictureThatCannotBeShownGivesTheShapesPicture) {
  zorbles::PictureList list;
  list[0] = " 1";
  list[1] = (*folder_ / "missing.pcx").string();
  lastPicture_ = "before.pcx";
  Run("at 2.5 click 10 10\nat 3 key Esc\n", list);
  EXPECT_EQ(zorbles::LastPuzzlePicture(), "before.pcx") << "the previous picture stays";
  int drawn = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) drawn += Pixel(2, x, y) != 0;
  EXPECT_GT(drawn, 5000) << "circles and boxes on the picture page";
  EXPECT_NE(trace().find("missing.pcx\" 1"), std::string::npos) << trace().substr(0, 300);
}

// A quit refused while the whole picture is on the screen leaves the timer off: the score stops.
TEST_F(PuzzleRunTest, ARefusedQuitStopsTheClockForTheRestOfTheRun) {
  Run(
      "at 2.5 click 10 10\n"
      "at 4.2 key Space\n"
      "at 4.6 key Esc\n"           // the quit box over the picture
      "at 5.5 click 220 100\n"     // NO
      "at 12 key Esc\n",
      Tiles());
  EXPECT_EQ(Count("\"Quit?   YES     NO\""), 1);
  EXPECT_EQ(Count("trap \"timer\""), 2) << "at 3.5 and 4.5 only";
  const std::vector<int> scores = StatusScores();
  ASSERT_GT(scores.size(), 5u);
  EXPECT_EQ(scores.back(), 98);
  EXPECT_EQ(G().testScores[6], 0) << "Esc in play still gives up";
}

}  // namespace
