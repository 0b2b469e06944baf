/*
 * Keeps the tile numbers of the board, shuffles them by exchanges alone so that each tile stays
 * present exactly once, and converts screen points to cells.
 */
#include "skilltests/puzzle_board.h"

#include <utility>

#include "common/input.h"
#include "common/random.h"

namespace zorbles {

PuzzleBoard::PuzzleBoard() {
  for (int row = 1; row <= kPuzzleSide; ++row)
    for (int column = 1; column <= kPuzzleSide; ++column) tiles_[row - 1][column - 1] = HomeTile({row, column});
}

void PuzzleBoard::Exchange(Cell a, Cell b) {
  std::swap(tiles_[a.row - 1][a.column - 1], tiles_[b.row - 1][b.column - 1]);
}

int PuzzleBoard::TilesInPlace() const {
  int count = 0;
  for (int column = 1; column <= kPuzzleSide; ++column)
    for (int row = 1; row <= kPuzzleSide; ++row) count += TileAt({row, column}) == HomeTile({row, column});
  return count;
}

int ShuffleBoard(PuzzleBoard& board) {
  int exchanges = 0;
  // A new board has 16 tiles home and an exchange brings home or displaces at most two, so at
  // least 7 are made. Drawing the same cell twice counts but changes nothing.
  while (board.TilesInPlace() > 3) {
    Cell a, b;
    a.row = RandomBetween(1, kPuzzleSide);
    a.column = RandomBetween(1, kPuzzleSide);
    b.row = RandomBetween(1, kPuzzleSide);
    b.column = RandomBetween(1, kPuzzleSide);
    board.Exchange(a, b);
    ++exchanges;
  }
  return exchanges;
}

TileGrid TileGrid::Over(const PlayArea& area) {
  return {area.minX, area.minY, (area.maxX - area.minX + 1) / kPuzzleSide, (area.maxY - area.minY + 1) / kPuzzleSide};
}

Cell TileGrid::CellAt(int x, int y) const {
  auto column = static_cast<std::int16_t>((x - minX) / width + 1);
  auto row = static_cast<std::int16_t>((y - minY) / height + 1);
  // Rounding down can leave spare pixels at the far edges: in an area 322 wide a tile is 80, and x
  // offset 321 gives column 5, brought back to 4.
  ClampValue(column, 1, kPuzzleSide);
  ClampValue(row, 1, kPuzzleSide);
  return {row, column};
}

}  // namespace zorbles
