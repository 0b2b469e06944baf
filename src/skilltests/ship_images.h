#pragma once
// The ship images of tests 2 and 3: 32 x 32 pixels a byte each, bottom row first, 0 transparent.
#include <array>
#include <cstdint>

#include "skilltests/ship_image_table.h"

namespace zorbles {

using ShipImage = std::array<std::uint8_t, kShipImageSide * kShipImageSide>;

// Images 1..6 unpacked from the table, two pixels from each number.
void BuildShipImages();
// Image 1..6 as last built; all transparent before the first build.
const ShipImage& ShipImageNumber(int image);
// The image on the active page with its bottom-left pixel at (x, y).
void DrawShip(int image, int x, int y);

}  // namespace zorbles
