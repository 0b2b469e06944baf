#pragma once
// The kit's built-in 8 x 8 font in code page 437 (box drawing and blocks above 127).
#include <array>
#include <cstdint>

namespace kit {

inline constexpr int kGlyphSize = 8;
inline constexpr int kFontBytes = 256 * kGlyphSize;

// Glyph c occupies bytes 8c .. 8c + 7, top row first; bit 7 is the leftmost pixel.
extern const std::array<std::uint8_t, kFontBytes> kFontCp437;

}  // namespace kit
