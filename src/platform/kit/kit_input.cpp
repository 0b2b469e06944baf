/*
 * Serves the program's keyboard and mouse calls. Position, buttons and queued keys live in
 * Platform, while the pointer's shape and visibility live in the shared KitState, where changes
 * are announced through DisplayChanged. The calls that read input enter through PollBoundary and
 * the others through Boundary, in both cases before touching any state.
 */
#include <algorithm>

#include "platform/kit/keyboard.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"

namespace kit {
namespace {

// '#' outline (black), 'o' inside (white), '.' the screen shows through.
constexpr const char* kArrow[16] = {
    "#...............", "##..............", "#o#.............", "#oo#............",
    "#ooo#...........", "#oooo#..........", "#ooooo#.........", "#oooooo#........",
    "#ooooooo#.......", "#oooooooo#......", "#ooooo####......", "#oo#oo#.........",
    "#o#.#oo#........", "##..#oo#........", ".....#oo#.......", "......##........",
};

}  // namespace

PointerShape StandardArrow() {
  PointerShape arrow;
  for (int row = 0; row < 16; ++row) {
    std::uint16_t screen = 0xFFFF, pointer = 0;
    for (int column = 0; column < 16; ++column) {
      const auto bit = static_cast<std::uint16_t>(0x8000 >> column);
      // The top bit is the leftmost pixel. Row 2, "#o#" and then dots, gives screen 0x1FFF and
      // pointer 0x4000.
      if (kArrow[row][column] != '.') screen &= static_cast<std::uint16_t>(~bit);
      if (kArrow[row][column] == 'o') pointer |= bit;
    }
    arrow.masks[row] = screen;
    arrow.masks[16 + row] = pointer;
  }
  return arrow;
}

std::string InKey() {
  PollBoundary();
  return Platform::Get().TakeKey();
}

int MouseInit() {
  Boundary();
  Platform& p = Platform::Get();
  const int buttons = p.attached() ? p.host().MouseButtons() : -1;
  if (buttons > 0) {
    // Taking each button's record discards presses counted before the reset; whether a button is
    // held stays as it was.
    for (int b = 0; b < 3; ++b) p.TakeButton(b);
    Kit().pointer = StandardArrow();
    Kit().pointerVisible = false;
    Kit().DisplayChanged();
  }
  return buttons > 0 ? buttons : -1;
}

void MouseVisible(int on) {
  Boundary();
  if (Kit().pointerVisible != (on != 0)) {
    Kit().pointerVisible = on != 0;
    Kit().DisplayChanged();
  }
}

void MouseMoveTo(int x, int y) {
  Boundary();
  Platform::Get().MovePointer(x, y);
}

void MouseState(int& x, int& y, int& buttons) {
  PollBoundary();
  Platform& p = Platform::Get();
  x = p.mouseX();
  y = p.mouseY();
  // ButtonBits also applies a release held back until a poll had seen the press, so a quick click
  // still reads as down once.
  buttons = p.ButtonBits();
}

void MouseButtonInfo(int button, int& count, int& x, int& y) {
  PollBoundary();
  // Callers count buttons from 1, Platform from 0. Taking zeroes the count, and with no new
  // presses x and y come back as 0.
  const MouseButton b = Platform::Get().TakeButton(button - 1);
  count = b.presses;
  x = b.lastX;
  y = b.lastY;
}

void MouseCursorShape(const std::uint16_t masks[32], int hotX, int hotY) {
  Boundary();
  PointerShape& shape = Kit().pointer;
  std::copy(masks, masks + 32, shape.masks.begin());
  shape.hotX = std::clamp(hotX, -16, 16);
  shape.hotY = std::clamp(hotY, -16, 16);
  Kit().DisplayChanged();
}

}  // namespace kit
