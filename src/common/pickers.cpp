/*
 * Asks the player a yes-or-no question by key, click or Enter. AskQuit saves the screen, draws its
 * box and leaves the asking to AskYesNo, which polls until YesNoHit or a key settles the answer or
 * the time runs out. UNDECIDED is the mark that keeps the loop going, so it must differ from TRUE
 * and FALSE.
 */
#include "common/pickers.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/game_state.h"
#include "common/input.h"
#include "common/random.h"
#include "platform/kit/clock.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/kit.h"

namespace zorbles {

std::int16_t AskQuit() {
  GameState& g = G();
  std::int16_t result = g.UNDECIDED;
  g.cursorShown = g.FALSE;
  kit::MouseVisible(0);
  // The box opens between any two statements, even over the help picture, whose page holds the
  // game's screen: it keeps the screen in a buffer of its own, draws on the screen whatever page
  // is active, and puts the drawing state back.
  const kit::DrawingState drawing = kit::GetDrawingState();
  std::vector<std::uint8_t> screen(kit::kPageImageBytes);
  kit::ReadPageImage(0, screen.data());
  kit::SetActivePage(0);
  // One draw picks both colours so that they contrast: a box of 9 to 15 gets text in 0 or 1, a box
  // of 1 to 6 gets text in 15.
  const bool bright = RandomFraction() < 0.5f;
  kit::SetColor(bright ? RandomBetween(9, 15) : RandomBetween(1, 6));
  kit::FillRect(90, 250, 80, 120);
  kit::SetColor(bright ? RandomBetween(0, 1) : 15);
  kit::SetTextCell(kit::PixelToRow(100), kit::PixelToColumn(100));
  const std::string text = "Quit?   YES     NO";
  kit::DrawText(text, static_cast<int>(text.size()));
  float answer = g.UNDECIDED;
  // The two areas split the box between x = 200 and x = 201, so no point belongs to both. The
  // strip from 90 to 139 belongs to neither and leaves the question open.
  AskYesNo(60, {140, 200, 80, 120}, {201, 250, 80, 120}, answer);
  // The picker answers in a float; the flags are small whole numbers, so rounding brings them back
  // exactly.
  result = static_cast<std::int16_t>(std::lround(answer));
  kit::WritePageImage(0, screen.data());
  kit::SetDrawingState(drawing);
  g.cursorShown = g.TRUE;
  kit::MouseVisible(1);
  return result;
}

void AskYesNo(double seconds, ChoiceRect choice1, ChoiceRect choice2, float& answer) {
  GameState& g = G();
  g.cursorShown = g.TRUE;
  kit::MouseVisible(1);
  // Keys typed before the question appeared must not answer it.
  FlushKeys();
  int count = 0, x = 0, y = 0, buttons = 0;
  kit::MouseButtonInfo(1, count, x, y);
  g.leftPresses = static_cast<int16>(count);
  g.mouseX = static_cast<int16>(x);
  g.mouseY = static_cast<int16>(y);
  float result = g.UNDECIDED;
  const double start = kit::SecondsSinceMidnight();
  while (SecondsSince(start) < seconds && result == g.UNDECIDED) {
    const std::string key = kit::InKey();
    if (key == "Y" || key == "y") result = g.TRUE;
    if (key == "N" || key == "n") result = g.FALSE;
    kit::MouseButtonInfo(1, count, x, y);
    g.leftPresses = static_cast<int16>(count);
    kit::MouseButtonInfo(2, count, x, y);
    g.rightPresses = static_cast<int16>(count);
    kit::MouseState(x, y, buttons);
    g.mouseX = static_cast<int16>(x);
    g.mouseY = static_cast<int16>(y);
    g.mouseButtons = static_cast<int16>(buttons);
    // Enter acts as a click at the pointer's position. Outside both areas the result stays
    // UNDECIDED and the loop carries on.
    if (key == "\r" || g.mouseButtons > 0) YesNoHit(g.mouseX, g.mouseY, choice1, choice2, result);
    if (g.mouseReadoutOn != g.FALSE) ShowMouseReadout(g.mouseX, g.mouseY, g.leftPresses, g.rightPresses);
  }
  answer = result;
  g.cursorShown = g.FALSE;
  kit::MouseVisible(0);
}

void YesNoHit(int x, int y, ChoiceRect choice1, ChoiceRect choice2, float& answer) {
  const GameState& g = G();
  answer = g.UNDECIDED;
  // Edges count as inside. With the quit box, (200, 100) gives TRUE, (201, 100) gives FALSE and
  // (100, 100) leaves UNDECIDED. Were the areas to overlap, the second test would win.
  if (PointInRect(x, y, choice1.minX, choice1.maxX, choice1.minY, choice1.maxY) != g.FALSE) answer = g.TRUE;
  if (PointInRect(x, y, choice2.minX, choice2.maxX, choice2.minY, choice2.maxY) != g.FALSE) answer = g.FALSE;
}

}  // namespace zorbles
