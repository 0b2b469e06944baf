#pragma once
// The light show's streaks: one image of the top-left quarter of the screen, drawn into all four
// quarters so that the pattern mirrors about the vertical centre line.
#include <array>
#include <cstdint>

namespace zorbles {

inline constexpr int kStreakWidth = 160;
inline constexpr int kStreakHeight = 100;

// Row k (from 0) is bytes k * 160 .. k * 160 + 159; its last byte touches the centre line.
// Colour 0 is transparent.
using StreakImage = std::array<std::uint8_t, kStreakWidth * kStreakHeight>;

// How long the streaks may grow. Kept from one show to the next.
struct StreakGrowth {
  int divisor = 0;  // streak lengths are multiples of it, 2..6 once grown
  int offset = 0;   // shortens the longest streak, in multiples of the divisor
};

// Each row gets a new streak of one random colour over the end of the row.
void GrowStreaks(StreakImage& image, StreakGrowth& growth);

// The image into the four quarters of the active page: the right ones always, mirrored; each
// left one at random.
void DrawStreaks(const StreakImage& image);

}  // namespace zorbles
