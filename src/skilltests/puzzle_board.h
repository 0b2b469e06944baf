#pragma once
// The puzzle's 4 x 4 board: which tile each cell shows, and where on the screen the cells lie.
// Rows and columns count from 1; tiles are numbered 1..16 in reading order of their home cells.
#include <array>

#include "common/game_state.h"

namespace zorbles {

inline constexpr int kPuzzleSide = 4;

struct Cell {
  int row = 0, column = 0;  // (0, 0): no cell chosen
  bool IsSet() const { return row != 0 && column != 0; }
};

class PuzzleBoard {
 public:
  PuzzleBoard();  // every tile at home

  static int HomeTile(Cell cell) { return (cell.row - 1) * kPuzzleSide + cell.column; }
  static Cell HomeCell(int tile) { return {(tile - 1) / kPuzzleSide + 1, (tile - 1) % kPuzzleSide + 1}; }

  int TileAt(Cell cell) const { return tiles_[cell.row - 1][cell.column - 1]; }
  void Exchange(Cell a, Cell b);
  int TilesInPlace() const;

 private:
  std::array<std::array<int, kPuzzleSide>, kPuzzleSide> tiles_{};
};

// Random exchanges, four draws each (row, column, row, column), until at most 3 tiles are home.
// Returns the number of exchanges made.
int ShuffleBoard(PuzzleBoard& board);

// The cells cover the play area; the tile size is a quarter of it each way, rounded down.
struct TileGrid {
  int minX = 0, minY = 0, width = 0, height = 0;

  static TileGrid Over(const PlayArea& area);
  Cell CellAt(int x, int y) const;  // brought into the board at its edges
  int OriginX(Cell cell) const { return (cell.column - 1) * width + minX; }
  int OriginY(Cell cell) const { return (cell.row - 1) * height + minY; }
};

}  // namespace zorbles
