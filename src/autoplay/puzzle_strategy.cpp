// Test 6: remember the whole picture while it is shown, then find each cell's tile by comparing
// the cell with the picture's sixteen pieces, and swap the tile that belongs in the first wrong
// cell into it, one swap (two clicks) at a time.
#include <array>

#include "autoplay/strategies.h"

namespace zorbles::autoplay {
namespace {

constexpr int kTileW = 80, kTileH = 50;
// Points compared in a cell, inside its white frame.
constexpr int kPointsX = 12, kPointsY = 8;
constexpr std::int64_t kPictureHeldMicros = 1'000'000;  // the picture stays up two seconds
constexpr std::int64_t kClickGapMicros = 500'000;

int PointX(int cell, int k) { return cell % 4 * kTileW + 2 + k * (kTileW - 4) / (kPointsX - 1); }
int PointY(int cell, int k) { return cell / 4 * kTileH + 2 + k * (kTileH - 4) / (kPointsY - 1); }

}  // namespace

void PuzzleStrategy::Look(std::int64_t nowMicros, const Screen& screen, Hand& hand) {
  if (!memorised_) {
    // The same screen for a second is the picture, not the screens on the way to it.
    std::vector<Rgb> frame(kit::kPageBytes);
    for (int y = 0; y < kit::kScreenH; ++y)
      for (int x = 0; x < kit::kScreenW; ++x) frame[y * kit::kScreenW + x] = screen.At(x, y);
    if (frame != picture_) {
      picture_ = std::move(frame);
      sinceMicros_ = nowMicros;
      return;
    }
    if (nowMicros - sinceMicros_ < kPictureHeldMicros) return;
    memorised_ = true;
    hand.Click(kit::kScreenW / 2, kit::kScreenH / 2);
    lastClickMicros_ = nowMicros;
    return;
  }
  // Which tile each cell shows: the piece of the picture it differs least from.
  std::array<int, 16> shows{};
  for (int cell = 0; cell < 16; ++cell) {
    int fewest = kPointsX * kPointsY + 1;
    for (int tile = 0; tile < 16; ++tile) {
      int differ = 0;
      for (int ky = 0; ky < kPointsY; ++ky)
        for (int kx = 0; kx < kPointsX; ++kx)
          differ += screen.At(PointX(cell, kx), PointY(cell, ky)) !=
                    picture_[PointY(tile, ky) * kit::kScreenW + PointX(tile, kx)];
      if (differ < fewest) {
        fewest = differ;
        shows[cell] = tile;
      }
    }
    // Not the board (yet): a cell like none of the pieces.
    if (fewest * 3 > kPointsX * kPointsY) return;
  }
  for (int cell = 0; cell < 16; ++cell) {
    if (shows[cell] == cell) continue;
    for (int other = cell + 1; other < 16; ++other)
      if (shows[other] == cell) {
        hand.Click(cell % 4 * kTileW + kTileW / 2, cell / 4 * kTileH + kTileH / 2);
        hand.Click(other % 4 * kTileW + kTileW / 2, other / 4 * kTileH + kTileH / 2);
        return;
      }
  }
  // Whole again: click on to the summary.
  if (nowMicros - lastClickMicros_ >= kClickGapMicros) {
    hand.Click(kit::kScreenW / 2, kit::kScreenH / 2);
    lastClickMicros_ = nowMicros;
  }
}

}  // namespace zorbles::autoplay
