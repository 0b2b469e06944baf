/*
 * Checks the sliding-free 4 by 4 puzzle: its shuffle, its exchanges and the mapping from screen
 * points to cells. Tiles are numbered 1 to 16 row by row, and a tile is home when it lies in the
 * cell of its number. The shuffle test reseeds the shared random generator and repeats the draws
 * by hand, so it depends on their exact number and order.
 */
#include "skilltests/puzzle_board.h"

#include <gtest/gtest.h>

#include "common/random.h"

namespace {

using zorbles::Cell;
using zorbles::PuzzleBoard;
using zorbles::TileGrid;

// Replays the shuffle's draws: every exchange before the last left more than 3 tiles home.
TEST(PuzzleBoardTest, TheShuffleStopsAtTheFirstExchangeLeavingThreeOrFewerHome) {
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    zorbles::SeedRandom(seed);
    PuzzleBoard shuffled;
    const int exchanges = zorbles::ShuffleBoard(shuffled);
    // The next fraction marks where the generator stands after the shuffle; the replay must arrive
    // at the same one.
    const float next = zorbles::RandomFraction();
    // Each exchange takes at most two tiles from home, and 13 must leave.
    ASSERT_GE(exchanges, 7);
    EXPECT_LE(shuffled.TilesInPlace(), 3);

    zorbles::SeedRandom(seed);
    PuzzleBoard replay;
    for (int n = 0; n < exchanges; ++n) {
      ASSERT_GT(replay.TilesInPlace(), 3) << "seed " << seed << ", exchange " << n;
      Cell a, b;
      // The order of draws is part of what is tested: row then column, first cell then second. Any
      // other order would build a different board from the same seed.
      a.row = zorbles::RandomBetween(1, 4);
      a.column = zorbles::RandomBetween(1, 4);
      b.row = zorbles::RandomBetween(1, 4);
      b.column = zorbles::RandomBetween(1, 4);
      replay.Exchange(a, b);
    }
    EXPECT_EQ(zorbles::RandomFraction(), next) << "four draws an exchange, seed " << seed;
    for (int row = 1; row <= 4; ++row)
      for (int column = 1; column <= 4; ++column)
        EXPECT_EQ(replay.TileAt({row, column}), shuffled.TileAt({row, column}));
  }
}

TEST(PuzzleBoardTest, ExchangesMoveTilesAndCountThoseAtHome) {
  PuzzleBoard board;
  EXPECT_EQ(board.TilesInPlace(), 16);
  // Row 2, column 3 is home to tile (2 - 1) * 4 + 3 = 7.
  EXPECT_EQ(board.TileAt({2, 3}), 7);
  EXPECT_EQ(PuzzleBoard::HomeCell(7).row, 2);
  EXPECT_EQ(PuzzleBoard::HomeCell(7).column, 3);
  board.Exchange({1, 1}, {4, 4});
  EXPECT_EQ(board.TileAt({1, 1}), 16);
  EXPECT_EQ(board.TileAt({4, 4}), 1);
  // Both corner tiles left home, so 16 falls to 14.
  EXPECT_EQ(board.TilesInPlace(), 14);
  board.Exchange({2, 2}, {2, 2});
  EXPECT_EQ(board.TilesInPlace(), 14) << "a cell exchanged with itself stays";
  board.Exchange({4, 4}, {1, 1});
  EXPECT_EQ(board.TilesInPlace(), 16);
}

TEST(PuzzleBoardTest, TheCellUnderThePointerIsBroughtIntoTheBoard) {
  struct Case {
    zorbles::PlayArea area;
    int x, y, row, column;
  };
  // Points are given as x, y but cells as row, column. In the full area 250 / 80 gives column 4
  // and 120 / 50 gives row 3, while 400,-60 is pulled in to column 4, row 1. In the standard area
  // (275 - 31) / 61 is 4, which would be a fifth column, so it is held at the last.
  const Case cases[] = {
      {{0, 319, 0, 199}, 0, 0, 1, 1},      {{0, 319, 0, 199}, 79, 49, 1, 1},  {{0, 319, 0, 199}, 80, 50, 2, 2},
      {{0, 319, 0, 199}, 319, 199, 4, 4},  {{0, 319, 0, 199}, 250, 120, 3, 4}, {{0, 319, 0, 199}, 400, -60, 1, 4},
      // The standard play area: tiles of 61 x 30, and the leftover column and row count as the last.
      {{31, 275, 50, 172}, 31, 50, 1, 1},  {{31, 275, 50, 172}, 275, 172, 4, 4}, {{31, 275, 50, 172}, 0, 0, 1, 1},
      {{31, 275, 50, 172}, 92, 80, 2, 2},
  };
  for (const Case& c : cases) {
    const TileGrid grid = TileGrid::Over(c.area);
    const Cell cell = grid.CellAt(c.x, c.y);
    EXPECT_EQ(cell.row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(cell.column, c.column) << c.x << "," << c.y;
  }
  const TileGrid full = TileGrid::Over({0, 319, 0, 199});
  EXPECT_EQ(full.width, 80);
  EXPECT_EQ(full.height, 50);
  // Cells are named row first, so {3, 2} starts one tile width across, at 80, and two tile heights
  // down, at 100.
  EXPECT_EQ(full.OriginX({3, 2}), 80);
  EXPECT_EQ(full.OriginY({3, 2}), 100);
}

}  // namespace
