// Drawing state, rectangles, boxes and single pixels.
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"
#include "platform/kit/raster.h"

namespace kit {

using raster::Cut;

void SetColor(int colour) {
  Boundary();
  Kit().colour = colour & 0xFF;
}

// Kept as given, even beyond the page or inverted; drawing cuts it to the page each time.
void SetClip(int minX, int maxX, int minY, int maxY) {
  Boundary();
  Kit().clip = Rect{minX, maxX, minY, maxY};
}

// An inverted rectangle (min greater than max) is empty, here and in every rectangle operation.
void FillRect(int minX, int maxX, int minY, int maxY) {
  Boundary();
  KitState& k = Kit();
  Page* page = k.Active();
  if (!page) return;
  const Rect area = Cut(minX, maxX, minY, maxY, kFullPage);
  raster::FillOnPage(*page, area, raster::Ink());
  k.Drew(k.activePage, raster::Area(area));
}

void FillRectClipped(int minX, int maxX, int minY, int maxY) {
  Boundary();
  KitState& k = Kit();
  Page* page = k.Active();
  if (!page) return;
  const Rect area = Cut(minX, maxX, minY, maxY, raster::ClipRegion());
  raster::FillOnPage(*page, area, raster::Ink());
  k.Drew(k.activePage, raster::Area(area));
}

// Kept as given; a depth of zero or less leaves those edges out of the box.
void SetBoxDepth(int rows, int columns) {
  Boundary();
  Kit().boxRows = rows;
  Kit().boxColumns = columns;
}

// Four bands inside the rectangle; a depth beyond half the size makes the box solid.
void DrawBox(int minX, int maxX, int minY, int maxY) {
  Boundary();
  KitState& k = Kit();
  Page* page = k.Active();
  if (!page || minX > maxX || minY > maxY) return;
  const Rect clip = raster::ClipRegion();
  const std::uint8_t ink = raster::Ink();
  const std::int64_t rows = k.boxRows, columns = k.boxColumns;
  if (rows > 0) {
    const std::int64_t topEnd = std::min<std::int64_t>(std::int64_t{minY} + rows - 1, maxY);
    const std::int64_t bottomStart = std::max<std::int64_t>(std::int64_t{maxY} - rows + 1, minY);
    raster::FillOnPage(*page, Cut(minX, maxX, minY, topEnd, clip), ink);
    raster::FillOnPage(*page, Cut(minX, maxX, bottomStart, maxY, clip), ink);
  }
  if (columns > 0) {
    const std::int64_t leftEnd = std::min<std::int64_t>(std::int64_t{minX} + columns - 1, maxX);
    const std::int64_t rightStart = std::max<std::int64_t>(std::int64_t{maxX} - columns + 1, minX);
    raster::FillOnPage(*page, Cut(minX, leftEnd, minY, maxY, clip), ink);
    raster::FillOnPage(*page, Cut(rightStart, maxX, minY, maxY, clip), ink);
  }
  k.Drew(k.activePage);
}

// The cursor may lie anywhere, on the page or off it.
void MoveTo(int x, int y) {
  Boundary();
  Kit().cursorX = x;
  Kit().cursorY = y;
}

void PlotPoint(int x, int y) {
  Boundary();
  KitState& k = Kit();
  Page* page = k.Active();
  if (!page) return;
  raster::PlotIn(*page, x, y, raster::ClipRegion(), raster::Ink());
  k.Drew(k.activePage);
}

// Reads the whole page, whatever the clip region; off the page (or with no page) reads 0.
int ReadPixel(int x, int y) {
  Boundary();
  const Page* page = Kit().Active();
  if (!page || !Contains(kFullPage, x, y)) return 0;
  return (*page)[static_cast<std::size_t>(y * kScreenW + x)];
}

}  // namespace kit
