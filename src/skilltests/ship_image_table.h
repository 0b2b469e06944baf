#pragma once
// The six ship images as the game stores them: 512 numbers an image, images 1..6 in order.
// Each number is two neighbouring pixels (high four bits the left one), sixteen numbers a row,
// and the rows run from the bottom of the image upward.
#include <array>
#include <cstdint>

namespace zorbles {

inline constexpr int kShipImageCount = 6;
inline constexpr int kShipImageSide = 32;
inline constexpr int kShipTableNumbersPerImage = kShipImageSide * kShipImageSide / 2;

extern const std::array<std::uint8_t, kShipImageCount * kShipTableNumbersPerImage> kShipImageTable;

}  // namespace zorbles
