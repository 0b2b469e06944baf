/*
 * Builds a pattern in an image the caller owns and stamps it over the quarters of the screen.
 * Growing overwrites just the right-hand end of each row, so what is left of longer, older streaks
 * shows beside shorter new ones. Drawing reads the image without changing it.
 */
#include "skilltests/light_show_streaks.h"

#include <algorithm>

#include "common/random.h"
#include "platform/kit/kit.h"

namespace zorbles {

void GrowStreaks(StreakImage& image, StreakGrowth& growth) {
  if (RandomFraction() < 0.25f) ++growth.divisor;
  if (RandomFraction() < 0.1f) ++growth.divisor;
  if (growth.divisor < 2 || growth.divisor > 6) growth.divisor = 2;
  const int w = kStreakWidth / growth.divisor;
  if (RandomFraction() < 0.1f) --growth.offset;
  // An offset stepped below 0 wraps to w - 1, and one left too big by a larger divisor is cut to
  // it, so a length can still be drawn: divisor 3 gives w = 53, and offset 52 leaves length 3.
  if (growth.offset < 0 || growth.offset > w - 1) growth.offset = w - 1;
  for (int row = 0; row < kStreakHeight; ++row) {
    const int length = RandomBetween(1, static_cast<std::int16_t>(w - growth.offset)) * growth.divisor;
    const auto colour = static_cast<std::uint8_t>(RandomBetween(0, 255));
    const auto rowEnd = image.begin() + (row + 1) * kStreakWidth;
    std::fill(rowEnd - length, rowEnd, colour);
  }
}

void DrawStreaks(const StreakImage& image) {
  const int centre = kStreakWidth, bottom = 2 * kStreakHeight - 1;
  kit::MoveTo(0, kStreakHeight - 1);
  if (RandomFraction() < 0.5f) kit::DrawImage(image.data(), kStreakWidth, kStreakHeight);
  kit::MoveTo(0, bottom);
  if (RandomFraction() < 0.5f) kit::DrawImage(image.data(), kStreakWidth, kStreakHeight);
  kit::MoveTo(centre, kStreakHeight - 1);
  kit::DrawImageMirrored(image.data(), kStreakWidth, kStreakHeight);
  kit::MoveTo(centre, bottom);
  kit::DrawImageMirrored(image.data(), kStreakWidth, kStreakHeight);
}

}  // namespace zorbles
