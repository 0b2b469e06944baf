#pragma once
// Lettering from the kit's 8 x 8 font: small text at any pixel, and large text scaled up with its
// diagonals smoothed, shaded down its height, outlined and shadowed.
#include <cstdint>
#include <string_view>

#include "palette.h"

namespace zorbles::art {

struct Lettering {
  int scaleX = 2, scaleY = 2;
  Ramp fill = Ramp::kGold;
  int topLevel = 250, bottomLevel = 90;  // sixteenths of shade at the top and the bottom of a line
  bool chrome = false;                   // a dark horizon through the middle instead
  bool bevel = true;                     // lit upper-left edges, dark lower-right ones
  int outline = 1;                       // pixels of outline, 0 for none
  std::uint8_t outlineColour = kBlack;
  int shadowDx = 2, shadowDy = 2;  // 0, 0 for none
  std::uint8_t shadowColour = kBlack;
};

int LetteringWidth(std::string_view text, const Lettering& style);
void DrawLettering(int x, int y, std::string_view text, const Lettering& style);
// Centred on the 320-pixel screen.
void DrawLetteringCentred(int y, std::string_view text, const Lettering& style);

inline int SmallTextWidth(std::string_view text) { return static_cast<int>(text.size()) * 8; }
// 8 x 8 text at any pixel; only the glyphs' set bits are drawn.
void DrawSmallText(int x, int y, std::string_view text, std::uint8_t colour);
// With a one-pixel shadow down and to the right.
void DrawSmallTextShadowed(int x, int y, std::string_view text, std::uint8_t colour, std::uint8_t shadow = kBlack);
void DrawSmallTextCentred(int y, std::string_view text, std::uint8_t colour, std::uint8_t shadow = kBlack);
// Each glyph stretched to 8 x 16, for labels that must be read at a glance.
void DrawTallText(int x, int y, std::string_view text, std::uint8_t colour);

}  // namespace zorbles::art
