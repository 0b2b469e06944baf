// Lines and ellipse outlines, cut to the clip region.
#include <cstdlib>

#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"
#include "platform/kit/raster.h"

namespace kit {
namespace {

// The start of a line from one end of the int range to the other needs a product beyond 64 bits.
__extension__ using Wide = __int128;

// Radii beyond the kit's 16-bit coordinate range are drawn at that range, which keeps the walk
// round the outline short and its error terms well inside 64 bits.
constexpr std::int64_t kMaxRadius = 32767;

// Bresenham's line from (x0, y0) to (x1, y1), both ends included. Step i of the major axis moves
// the minor axis by round(i * minor / major), halves away from the start, which is exactly what
// the incremental error walk gives; computing it directly lets the walk begin where the line
// enters the clip region, so a line between far-off points costs no more than one on the page.
void DrawLine(Page& page, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Rect clip,
              std::uint8_t ink) {
  const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
  const std::int64_t a0 = xMajor ? x0 : y0, a1 = xMajor ? x1 : y1;
  const std::int64_t b0 = xMajor ? y0 : x0, b1 = xMajor ? y1 : x1;
  const std::int64_t aLow = xMajor ? clip.minX : clip.minY, aHigh = xMajor ? clip.maxX : clip.maxY;
  const std::int64_t major = std::abs(a1 - a0), minor = std::abs(b1 - b0);
  const std::int64_t aStep = a1 >= a0 ? 1 : -1, bStep = b1 >= b0 ? 1 : -1;

  const std::int64_t first = std::max<std::int64_t>(0, aStep > 0 ? aLow - a0 : a0 - aHigh);
  const std::int64_t last = std::min<std::int64_t>(major, aStep > 0 ? aHigh - a0 : a0 - aLow);
  if (first > last) return;

  // minor offset at step i = (2 i minor + major) div (2 major), carried as quotient and remainder.
  const std::int64_t divisor = 2 * std::max<std::int64_t>(major, 1);
  const Wide start = Wide{2} * first * minor + major;
  std::int64_t offset = static_cast<std::int64_t>(start / divisor);
  std::int64_t remainder = static_cast<std::int64_t>(start % divisor);
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t a = a0 + aStep * i, b = b0 + bStep * offset;
    raster::PlotIn(page, xMajor ? a : b, xMajor ? b : a, clip, ink);
    remainder += 2 * minor;
    if (remainder >= divisor) {
      remainder -= divisor;
      ++offset;
    }
  }
}

void PlotMirrored(Page& page, std::int64_t cx, std::int64_t cy, std::int64_t dx, std::int64_t dy, Rect clip,
                  std::uint8_t ink) {
  raster::PlotIn(page, cx + dx, cy + dy, clip, ink);
  raster::PlotIn(page, cx - dx, cy + dy, clip, ink);
  raster::PlotIn(page, cx - dx, cy - dy, clip, ink);
  raster::PlotIn(page, cx + dx, cy - dy, clip, ink);
}

// Midpoint-error ellipse: walks one quadrant from (rx, 0) to (0, ry), at each pixel testing the
// error of the diagonal neighbour against each axis' own step to decide which axes advance, and
// mirrors every pixel into the other quadrants. Zero radii give a line or a single point.
void DrawEllipseAt(Page& page, std::int64_t cx, std::int64_t cy, std::int64_t rx, std::int64_t ry, Rect clip,
                   std::uint8_t ink) {
  if (IsEmpty(raster::Cut(cx - rx, cx + rx, cy - ry, cy + ry, clip))) return;
  const std::int64_t rx2 = rx * rx, ry2 = ry * ry;
  std::int64_t x = -rx, y = 0;
  std::int64_t error = x * (2 * ry2 + x) + ry2;
  do {
    PlotMirrored(page, cx, cy, -x, y, clip, ink);
    const std::int64_t twice = 2 * error;
    if (twice >= (2 * x + 1) * ry2) {
      ++x;
      error += (2 * x + 1) * ry2;
    }
    if (twice <= (2 * y + 1) * rx2) {
      ++y;
      error += (2 * y + 1) * rx2;
    }
  } while (x <= 0);
  // A flat ellipse reaches x = 0 before its full height: finish the tips.
  while (y++ < ry) PlotMirrored(page, cx, cy, 0, y, clip, ink);
}

std::int64_t RadiusOf(int r) { return std::min<std::int64_t>(std::abs(std::int64_t{r}), kMaxRadius); }

void DrawOutline(std::int64_t rx, std::int64_t ry) {
  KitState& k = Kit();
  Page* page = k.Active();
  if (!page) return;
  DrawEllipseAt(*page, k.cursorX, k.cursorY, rx, ry, raster::ClipRegion(), raster::Ink());
  k.Drew(k.activePage);
}

}  // namespace

// Leaves the cursor at (x, y).
void DrawLineTo(int x, int y) {
  Boundary();
  KitState& k = Kit();
  const int fromX = k.cursorX, fromY = k.cursorY;
  k.cursorX = x;
  k.cursorY = y;
  Page* page = k.Active();
  if (!page) return;
  DrawLine(*page, fromX, fromY, x, y, raster::ClipRegion(), raster::Ink());
  k.Drew(k.activePage);
}

// A one-pixel outline centred on the cursor; a negative radius counts as its size.
void DrawEllipse(int rx, int ry) {
  Boundary();
  DrawOutline(RadiusOf(rx), RadiusOf(ry));
}

// Mode 19's pixels are taller than wide, so a round circle spans 5/6 as many rows as columns.
void DrawCircle(int r) {
  Boundary();
  const std::int64_t rx = RadiusOf(r);
  DrawOutline(rx, (5 * rx + 3) / 6);
}

}  // namespace kit
