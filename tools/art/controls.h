#pragma once
// Keys and buttons as the pictures show them: on the name board, the top bar and the help.
#include <string_view>

#include "palette.h"
#include "platform/kit/page.h"
#include "game/top_bar_layout.h"

namespace zorbles::art {

// The ramp the labels of keys are drawn in, and the ramps of the key faces.
inline constexpr Ramp kKeyInk = Ramp::kSpace;
inline constexpr Ramp kKeyFace = Ramp::kMetal;
inline constexpr Ramp kFinishFace = Ramp::kLime;
inline constexpr Ramp kClearFace = Ramp::kDesert;

// A keycap filling `face` exactly, its label centred on the top of the cap.
void DrawKeycap(kit::Rect face, std::string_view label, Ramp ramp);

// The ramp of a top-bar button's face; its label is white.
Ramp ButtonFace(top_bar::Button button);
std::string_view ButtonLabel(top_bar::Button button);
// A top-bar button filling `rect` exactly.
void DrawBarButton(kit::Rect rect, top_bar::Button button);

}  // namespace zorbles::art
