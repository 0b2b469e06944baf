#pragma once
// One display page of mode 19 and the rectangle type every kit operation takes.
#include <array>
#include <cstdint>

namespace kit {

inline constexpr int kScreenW = 320;
inline constexpr int kScreenH = 200;
inline constexpr int kPageBytes = kScreenW * kScreenH;
inline constexpr int kMaxPage = 63;

using Page = std::array<std::uint8_t, kPageBytes>;
using Palette = std::array<std::uint8_t, 768>;  // r,g,b per register, 0..63

// Inclusive bounds, as every caller writes them.
struct Rect {
  int minX = 0;
  int maxX = kScreenW - 1;
  int minY = 0;
  int maxY = kScreenH - 1;
};

inline constexpr Rect kFullPage{};

// The part of r that lies on both the page and `within`; empty when minX > maxX or minY > maxY.
constexpr Rect Intersect(Rect r, Rect within) {
  return Rect{r.minX > within.minX ? r.minX : within.minX, r.maxX < within.maxX ? r.maxX : within.maxX,
              r.minY > within.minY ? r.minY : within.minY, r.maxY < within.maxY ? r.maxY : within.maxY};
}
constexpr bool IsEmpty(Rect r) { return r.minX > r.maxX || r.minY > r.maxY; }
constexpr bool Contains(Rect r, int x, int y) { return x >= r.minX && x <= r.maxX && y >= r.minY && y <= r.maxY; }

}  // namespace kit
