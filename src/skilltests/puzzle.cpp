/*
 * Runs the picture puzzle: a look at the whole picture, a shuffle, the play loop and, when it is
 * solved, a tune. The whole picture stays on page 2 as the source of the tiles, page 1 is where
 * the board is composed, and page 0 receives a finished copy for the player. Redrawing a cell also
 * recounts the tiles in place, which is how the play loop learns that it can end. The score and
 * that count are kept in the global game state.
 */
#include "skilltests/puzzle.h"

#include <string>

#include "common/game_state.h"
#include "common/input.h"
#include "common/palette_store.h"
#include "platform/kit/clock.h"
#include "platform/kit/events.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/kit.h"
#include "platform/music/sound.h"
#include "shell/pictures.h"
#include "shell/pointer.h"
#include "shell/status_line.h"
#include "skilltests/puzzle_board.h"
#include "skilltests/puzzle_picture.h"

namespace zorbles {
namespace {

constexpr int kScreenPage = 0;
constexpr int kComposePage = 1;
constexpr int kPicturePage = 2;

// The test hides the pointer whatever the top bar's state.
void HidePuzzlePointer() {
  G().cursorShown = G().FALSE;
  kit::MouseVisible(0);
}

void ShowWhitePointer() {
  kit::SetColor(15);
  ShowPointer();
}

class PuzzleRun {
 public:
  PuzzleRun() : grid_(TileGrid::Over(G().playArea)) {}

  void Compose() {
    G().chancesUsed = 16;
    ShuffleBoard(board_);
    for (int row = 1; row <= kPuzzleSide; ++row)
      for (int column = 1; column <= kPuzzleSide; ++column) DrawCell({row, column});
    kit::CopyPage(kComposePage, kScreenPage);
  }

  // Returns false when the player gives up.
  bool Play() {
    GameState& g = G();
    solved_ = false;
    g.testScores[g.currentTest] = g.chancesPerTest;
    kit::TrapOn(kit::Trap::kTimer);
    ShowWhitePointer();
    PollMouse();
    double lastRefresh = kit::SecondsSinceMidnight();
    while (!solved_) {
      if (SecondsSince(lastRefresh) > 0.85) {
        HidePuzzlePointer();
        // DrawCell leaves the composing page active, so the page the player sees must be selected
        // before the status line is drawn.
        kit::SetActivePage(kScreenPage);
        RefreshStatusLine();
        ShowWhitePointer();
        lastRefresh = kit::SecondsSinceMidnight();
      }
      const std::string key = kit::InKey();
      if (key == "\x1b") {
        g.testScores[g.currentTest] = 0;
        return false;
      }
      if (key == " ") {
        ShowWholePicture();
        FlushKeys();
      }
      if (g.leftPresses + g.rightPresses > 0) {
        HidePuzzlePointer();
        Choose(grid_.CellAt(g.mouseX, g.mouseY));
        ShowWhitePointer();
      }
      PollMouse();
    }
    return true;
  }

 private:
  // The first click remembers a cell and the second makes the exchange. Choosing the same cell
  // twice exchanges it with itself, which leaves the board as it was and clears the choice.
  void Choose(Cell cell) {
    if (!first_.IsSet()) {
      first_ = cell;
      return;
    }
    board_.Exchange(first_, cell);
    DrawCell(first_);
    DrawCell(cell);
    first_ = {};
    // Drawn on the composing page, still active after DrawCell, so that the copy brings the new
    // count to the screen together with the tiles.
    RefreshStatusLine();
    kit::CopyPage(kComposePage, kScreenPage);
  }

  // The tile from the whole picture into its cell on the composing page, under a white frame.
  void DrawCell(Cell cell) {
    // The same grid locates source and target. With the 320 x 200 area a tile is 80 x 50, so tile
    // 7, at home in row 2, column 3, is taken from x 160..239, y 50..99. The target is given by
    // its bottom-left corner.
    const Cell home = PuzzleBoard::HomeCell(board_.TileAt(cell));
    const int x = grid_.OriginX(cell), y = grid_.OriginY(cell);
    const int fromX = grid_.OriginX(home), fromY = grid_.OriginY(home);
    kit::TransferRect(fromX, fromX + grid_.width - 1, fromY, fromY + grid_.height - 1, x, y + grid_.height - 1,
                      kPicturePage, kComposePage);
    kit::SetActivePage(kComposePage);
    kit::SetColor(15);
    kit::SetBoxDepth(1, 1);
    kit::DrawBox(x, x + grid_.width - 1, y, y + grid_.height - 1);
    CountTilesInPlace();
  }

  void CountTilesInPlace() {
    // In this test chancesUsed holds the number of tiles in place, so 16 means solved.
    G().chancesUsed = static_cast<int16>(board_.TilesInPlace());
    if (G().chancesUsed >= 16) solved_ = true;
  }

  // The score and the tiles in place, on the active page.
  static void RefreshStatusLine() {
    GameState& g = G();
    if (g.currentTest != 6) return;
    g.statusLabelsDrawn = g.TRUE;
    DrawStatusLine(12, 4);
  }

  // The whole picture for a while; the clock goes on meanwhile.
  static void ShowWholePicture() {
    HidePuzzlePointer();
    kit::SetVisualPage(kPicturePage);
    WaitClickOrKey(300);
    kit::SetVisualPage(kScreenPage);
    ShowWhitePointer();
  }

  TileGrid grid_;
  PuzzleBoard board_;
  Cell first_;
  bool solved_ = false;
};

// Must run before Compose: it leaves on the picture page the image that DrawCell cuts the tiles
// from.
void ViewWholePicture(const PictureList& list) {
  kit::SetColor(0);
  kit::SetActivePage(kScreenPage);
  kit::EraseActivePage();
  G().testScores[G().currentTest] = 0;
  kit::SetActivePage(kPicturePage);
  ShowPuzzlePicture(list);
  kit::SetVisualPage(kPicturePage);
  WaitSeconds(2);
  ShowWhitePointer();
  WaitClickOrKey(600);
  HidePuzzlePointer();
  kit::SetVisualPage(kScreenPage);
}

void CelebrateSolved() {
  kit::TrapOff(kit::Trap::kTimer);
  HidePuzzlePointer();
  if (G().soundOn != G().FALSE) kit::PlayMusic("mbmnt200o2l8ccccg2.p8");
  WaitMusicDone();
  WaitSeconds(2);
  WaitClickOrKey(300);
  WaitClickOrKey(300);
}

}  // namespace

void RunPuzzleTest(const PictureList& list) {
  GameState& g = G();
  HidePuzzlePointer();
  g.testDone = g.FALSE;
  kit::TrapOff(kit::Trap::kTimer);
  g.playArea = {0, 319, 0, 199};
  kit::SetClip(0, 319, 0, 199);

  // The constructor computes the tile grid from playArea, so the area has to be set by now.
  PuzzleRun run;
  ViewWholePicture(list);
  run.Compose();
  if (run.Play()) CelebrateSolved();

  // Needed when the player gives up, since CelebrateSolved has not turned the timer off then.
  kit::TrapOff(kit::Trap::kTimer);
  g.testDone = g.TRUE;
  HidePuzzlePointer();
  SavePalette();
  kit::SetColor(0);
  kit::DissolveFill(1);
  kit::WaitTicks(1);
  WaitMusicDone();
}

}  // namespace zorbles
