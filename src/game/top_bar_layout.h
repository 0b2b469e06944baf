#pragma once
// The top bar's buttons, shared by the click handling and the artwork of "panelm.pcx", which must
// fill exactly these rectangles (inclusive bounds). The picture is drawn at (0, 0).
#include <array>

#include "platform/kit/page.h"

namespace zorbles::top_bar {

enum class Button { kQuit, kHelp, kSound };

struct ButtonRect {
  Button button;
  kit::Rect rect;
};

inline constexpr std::array<ButtonRect, 3> kButtons = {{
    {Button::kQuit, {0, 38, 1, 21}},
    {Button::kHelp, {39, 89, 1, 21}},
    {Button::kSound, {90, 143, 1, 21}},
}};

// The strip ends above the frame of the play area, whose top edge starts at y 44.
inline constexpr int kBarWidth = 320;
inline constexpr int kBarHeight = 23;

}  // namespace zorbles::top_bar
