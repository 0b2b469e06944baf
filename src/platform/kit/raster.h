#pragma once
// Helpers shared by the kit's drawing files. Callers may pass any int, so bounds are worked out in
// 64 bits and cut to a rectangle that lies on the page before a single byte is touched.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/kit/kit_state.h"

namespace kit::raster {

inline constexpr Rect kNothing{0, -1, 0, -1};

// The clip region as drawing uses it: whatever was set, never more than the page.
inline Rect ClipRegion() { return Intersect(Kit().clip, kFullPage); }

// Only the low byte of a colour reaches the page, as on the display adapter.
inline std::uint8_t Ink() { return static_cast<std::uint8_t>(Kit().colour); }

// The part of the 64-bit rectangle that lies inside `within`; kNothing when none does.
inline Rect Cut(std::int64_t minX, std::int64_t maxX, std::int64_t minY, std::int64_t maxY, Rect within) {
  if (IsEmpty(within) || minX > maxX || minY > maxY || minX > within.maxX || maxX < within.minX ||
      minY > within.maxY || maxY < within.minY)
    return kNothing;
  return Rect{static_cast<int>(std::max<std::int64_t>(minX, within.minX)),
              static_cast<int>(std::min<std::int64_t>(maxX, within.maxX)),
              static_cast<int>(std::max<std::int64_t>(minY, within.minY)),
              static_cast<int>(std::min<std::int64_t>(maxY, within.maxY))};
}

inline std::int64_t Area(Rect r) {
  return IsEmpty(r) ? 0 : std::int64_t{r.maxX - r.minX + 1} * (r.maxY - r.minY + 1);
}

inline std::uint8_t* PixelAt(Page& page, int x, int y) { return page.data() + y * kScreenW + x; }

// Sets a pixel when it lies inside `within`, which must itself lie on the page.
inline void PlotIn(Page& page, std::int64_t x, std::int64_t y, Rect within, std::uint8_t colour) {
  if (x >= within.minX && x <= within.maxX && y >= within.minY && y <= within.maxY)
    *PixelAt(page, static_cast<int>(x), static_cast<int>(y)) = colour;
}

// Fills a rectangle that already lies on the page. Whole rows lie end to end in the page, so
// they take one memset: row by row a full-screen fill costs several times a copy of the page.
inline void FillOnPage(Page& page, Rect r, std::uint8_t colour) {
  if (IsEmpty(r)) return;
  const auto width = static_cast<std::size_t>(r.maxX - r.minX + 1);
  if (width == kScreenW) {
    std::memset(PixelAt(page, 0, r.minY), colour, width * static_cast<std::size_t>(r.maxY - r.minY + 1));
    return;
  }
  for (int y = r.minY; y <= r.maxY; ++y) std::memset(PixelAt(page, r.minX, y), colour, width);
}

}  // namespace kit::raster
