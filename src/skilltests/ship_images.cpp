/*
 * Unpacks the packed ship table into one byte per pixel, keeping its row order, and draws ships
 * from the result; BuildShipImages must run before the first DrawShip, as the images are all zero
 * until then.
 */
#include "skilltests/ship_images.h"

#include <cassert>

#include "platform/kit/kit.h"

namespace zorbles {
namespace {

std::array<ShipImage, kShipImageCount> shipImages{};

}  // namespace

void BuildShipImages() {
  for (int i = 0; i < kShipImageCount; ++i) {
    ShipImage& image = shipImages[static_cast<std::size_t>(i)];
    std::size_t pixel = 0;
    for (int n = 0; n < kShipTableNumbersPerImage; ++n) {
      const std::uint8_t pair = kShipImageTable[static_cast<std::size_t>(i * kShipTableNumbersPerImage + n)];
      // The left pixel comes first: 0x2C becomes 2, then 12.
      image[pixel++] = static_cast<std::uint8_t>(pair >> 4);
      image[pixel++] = static_cast<std::uint8_t>(pair & 0x0F);
    }
  }
}

const ShipImage& ShipImageNumber(int image) {
  assert(image >= 1 && image <= kShipImageCount);
  return shipImages[static_cast<std::size_t>(image - 1)];
}

void DrawShip(int image, int x, int y) {
  kit::MoveTo(x, y);
  kit::DrawImage(ShipImageNumber(image).data(), kShipImageSide, kShipImageSide);
}

}  // namespace zorbles
