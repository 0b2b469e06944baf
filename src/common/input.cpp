/*
 * Carries the timed waits, the mouse polling and the small range tests that other modules build
 * on. PollMouse copies the mouse into the shared state, and WaitClickOrKey loops over it, offering
 * each press to the shell's top-bar hook before letting it end the wait. Tests answer with the
 * shared TRUE and FALSE, so start-up must have set those first.
 */
#include "common/input.h"

#include <cmath>
#include <string>

#include "common/game_state.h"
#include "common/shell_hooks.h"
#include "platform/kit/clock.h"
#include "platform/kit/events.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/kit.h"

namespace zorbles {

ShellHooks& Hooks() {
  static ShellHooks hooks;
  return hooks;
}

double SecondsSince(double start) { return std::fabs(start - kit::SecondsSinceMidnight()); }

void PollMouse() {
  GameState& g = G();
  int count = 0, x = 0, y = 0, buttons = 0;
  kit::MouseButtonInfo(1, count, x, y);
  g.leftPresses = static_cast<int16>(count);
  g.mouseX = static_cast<int16>(x);
  g.mouseY = static_cast<int16>(y);
  kit::MouseButtonInfo(2, count, x, y);
  g.rightPresses = static_cast<int16>(count);
  // The two button calls also hand back a position; this later reading replaces it, so mouseX and
  // mouseY belong to the same moment as mouseButtons.
  kit::MouseState(x, y, buttons);
  g.mouseX = static_cast<int16>(x);
  g.mouseY = static_cast<int16>(y);
  g.mouseButtons = static_cast<int16>(buttons);
  if (g.mouseReadoutOn != g.FALSE) {
    // The F1 trap is held off while the readout changes page, colour and text position, so the
    // help screen cannot open halfway through.
    KeysOff(1, 1);
    ShowMouseReadout(g.mouseX, g.mouseY, g.leftPresses, g.rightPresses);
    KeysOn(1, 1);
  }
}

void WaitClickOrKey(double seconds) {
  GameState& g = G();
  PollMouse();
  const double start = kit::SecondsSinceMidnight();
  for (;;) {
    // The time is checked before any input, so a wait of 0 seconds returns at once.
    if (SecondsSince(start) >= seconds) return;
    PollMouse();
    const bool pressed = g.leftPresses + g.rightPresses > 0;
    bool handled = false;
    // A press the top bar has used does not end the wait; the loop goes on to the keyboard.
    if (pressed && Hooks().topBarClick) handled = Hooks().topBarClick(g.mouseX, g.mouseY);
    if (!handled && pressed) return;
    const std::string key = kit::InKey();
    // When the player chooses to stay, quitProgram returns, and Esc then ends the wait like any
    // other key.
    if (key == "\x1b" && Hooks().quitProgram) Hooks().quitProgram();
    if (!key.empty()) return;
  }
}

void FlushKeys() {
  while (!kit::InKey().empty()) {
  }
}

std::int16_t InRange(int value, int lo, int hi) { return lo <= value && value <= hi ? G().TRUE : G().FALSE; }

void ClampValue(std::int16_t& value, int lo, int hi) {
  if (value < lo) value = static_cast<std::int16_t>(lo);
  if (value > hi) value = static_cast<std::int16_t>(hi);
}

std::int16_t PointInRect(int x, int y, int minX, int maxX, int minY, int maxY) {
  return minX <= x && x <= maxX && minY <= y && y <= maxY ? G().TRUE : G().FALSE;
}

void KeysOff(int first, int last) {
  for (int n = first; n <= last; ++n)
    if (n >= 1 && n <= kit::kKeyTrapCount) kit::TrapOff(kit::KeyTrap(n));
}

void KeysOn(int first, int last) {
  for (int n = first; n <= last; ++n)
    if (n >= 1 && n <= kit::kKeyTrapCount) kit::TrapOn(kit::KeyTrap(n));
}

void ShowMouseReadout(int x, int y, int leftCount, int rightCount) {
  const GameState& g = G();
  // Adding the offset pads with zeros: x = 7 gives 1007, cut to "007", and a count of 3 gives 103,
  // cut to "03".
  const auto lastDigits = [](int value, int offset, std::size_t digits) {
    const std::string text = std::to_string(value + offset);
    return text.size() > digits ? text.substr(text.size() - digits) : text;
  };
  const std::string text = lastDigits(x, 1000, 3) + "," + lastDigits(y, 1000, 3) + "/" +
                           lastDigits(leftCount, 100, 2) + lastDigits(rightCount, 100, 2);
  kit::SetActivePage(0);
  kit::SetColor(15);
  kit::FillRect(g.playArea.minX, g.playArea.minX + 96, g.playArea.maxY + 11, g.playArea.maxY + 21);
  kit::SetColor(0);
  kit::SetTextCell(kit::PixelToRow(g.playArea.maxY + 15), kit::PixelToColumn(g.playArea.minX + 5));
  kit::DrawText(text, static_cast<int>(text.size()));
  kit::SetVisualPage(0);
}

}  // namespace zorbles
