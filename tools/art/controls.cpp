/*
 * Builds keys and buttons from bevelled plates, painted from back to front with the label last. A
 * keycap picks its lettering by the room left on top of the cap, while a bar button takes its ramp
 * and wording from the button's enum value. Positions come from the given rectangle, whose bounds
 * are inclusive.
 */
#include "controls.h"

#include <algorithm>
#include <string>

#include "canvas.h"
#include "lettering.h"

namespace zorbles::art {
namespace {

int Width(kit::Rect r) { return r.maxX - r.minX + 1; }
int Height(kit::Rect r) { return r.maxY - r.minY + 1; }

}  // namespace

void DrawKeycap(kit::Rect face, std::string_view label, Ramp ramp) {
  Plate(face, ramp, 8, 1);
  const kit::Rect top{face.minX + 2, face.maxX - 2, face.minY + 1, face.maxY - 2};
  Plate(top, ramp, 12, 1);
  const int n = static_cast<int>(label.size());
  const std::uint8_t ink = Shade(kKeyInk, 2);
  // The single character is centred as a 16 by 16 block, so 18 columns leave at least one free on
  // either side.
  if (n == 1 && Width(top) >= 18 && Height(top) >= 16) {
    Lettering big;
    big.fill = kKeyInk;
    big.topLevel = 60;
    big.bottomLevel = 20;
    big.bevel = false;
    big.outline = 0;
    big.shadowDx = big.shadowDy = 0;
    DrawLettering(top.minX + (Width(top) - 16) / 2, top.minY + (Height(top) - 16) / 2, label, big);
  } else if (Width(top) >= 9 * n + 1 && Height(top) >= 16) {
    // Bold: each column of the tall glyphs drawn twice.
    const int x = top.minX + (Width(top) - 9 * n + 1) / 2, y = top.minY + (Height(top) - 16) / 2;
    // Stepping 9 pixels instead of 8 makes room for the second copy, one pixel to the right, so
    // that neighbouring letters do not run together.
    for (int i = 0; i < n; ++i) {
      DrawTallText(x + i * 9, y, label.substr(static_cast<std::size_t>(i), 1), ink);
      DrawTallText(x + i * 9 + 1, y, label.substr(static_cast<std::size_t>(i), 1), ink);
    }
  } else {
    DrawSmallText(top.minX + (Width(top) - 8 * n) / 2, top.minY + (Height(top) - 8) / 2, label, ink);
  }
}

Ramp ButtonFace(top_bar::Button button) {
  switch (button) {
    case top_bar::Button::kQuit: return Ramp::kCrimson;
    case top_bar::Button::kHelp: return Ramp::kSpace;
    case top_bar::Button::kSound: return Ramp::kLime;
  }
  return Ramp::kMetal;
}

std::string_view ButtonLabel(top_bar::Button button) {
  switch (button) {
    case top_bar::Button::kQuit: return "QUIT";
    case top_bar::Button::kHelp: return "HELP";
    case top_bar::Button::kSound: return "SOUND";
  }
  return "";
}

void DrawBarButton(kit::Rect rect, top_bar::Button button) {
  const Ramp ramp = ButtonFace(button);
  // The plate covers the whole rectangle, so it has to come before the sheen. On a button from y
  // 140 to 160 the sheen takes rows 142 to 149 and falls from level 138 to 96.
  Plate(rect, ramp, 8, 2);
  // A sheen across the upper half of the face.
  for (int y = rect.minY + 2; y < rect.minY + Height(rect) / 2; ++y)
    for (int x = rect.minX + 2; x <= rect.maxX - 2; ++x) Put(x, y, Dither(ramp, 150 - (y - rect.minY) * 6, x, y));
  const std::string_view label = ButtonLabel(button);
  const int x = rect.minX + (Width(rect) - 8 * static_cast<int>(label.size())) / 2, y = rect.minY + (Height(rect) - 16) / 2;
  // The shadow goes first, so that the white letters cover it where the two overlap.
  DrawTallText(x + 1, y + 1, label, Shade(ramp, 1));
  DrawTallText(x, y, label, kWhite);
}

}  // namespace zorbles::art
