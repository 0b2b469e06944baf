// Byte-per-pixel images, rectangle copies between pages, scrolling and the dissolve.
#include <cstring>
#include <vector>

#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"
#include "platform/kit/raster.h"

namespace kit {
namespace {

// Row r of the image lands r rows above the cursor; colour 0 leaves the page as it was.
// Returns the size of the area covered.
std::int64_t BlitImage(Page& page, const std::uint8_t* image, int width, int height, bool mirrored, Rect within) {
  const KitState& k = Kit();
  const std::int64_t cx = k.cursorX, cy = k.cursorY;
  const Rect area = raster::Cut(cx, cx + width - 1, cy - height + 1, cy, within);
  if (IsEmpty(area)) return 0;
  for (int y = area.minY; y <= area.maxY; ++y) {
    const std::uint8_t* source = image + (cy - y) * width;
    std::uint8_t* target = raster::PixelAt(page, 0, y);
    for (int x = area.minX; x <= area.maxX; ++x) {
      const std::int64_t column = mirrored ? cx + width - 1 - x : x - cx;
      if (const std::uint8_t colour = source[column]; colour != 0) target[x] = colour;
    }
  }
  return raster::Area(area);
}

void DrawImageOnActive(const std::uint8_t* image, int width, int height, bool mirrored, Rect within) {
  KitState& k = Kit();
  Page* page = k.Active();
  if (!page || !image || width <= 0 || height <= 0) return;
  const std::int64_t bytes = BlitImage(*page, image, width, height, mirrored, within);
  k.Drew(k.activePage, bytes);
}

// Copies `source` moved by (shiftX, shiftY); only pixels whose both places lie on the pages move.
// Rows are taken in the order that never reads a row already overwritten on the same page.
void CopyRect(Rect rect, std::int64_t shiftX, std::int64_t shiftY, int sourcePage, int targetPage) {
  KitState& k = Kit();
  const Page* from = k.PageAt(sourcePage);
  Page* to = k.PageAt(targetPage);
  if (!from || !to) return;
  const Rect visible = raster::Cut(rect.minX, rect.maxX, rect.minY, rect.maxY, kFullPage);
  if (IsEmpty(visible)) return;
  const Rect target = raster::Cut(visible.minX + shiftX, visible.maxX + shiftX, visible.minY + shiftY,
                                  visible.maxY + shiftY, kFullPage);
  if (IsEmpty(target)) return;
  const auto width = static_cast<std::size_t>(target.maxX - target.minX + 1);
  const auto fromX = static_cast<int>(target.minX - shiftX);
  const bool upward = from == to && shiftY > 0;
  for (int n = 0; n <= target.maxY - target.minY; ++n) {
    const int y = upward ? target.maxY - n : target.minY + n;
    const auto fromY = static_cast<int>(y - shiftY);
    std::memmove(to->data() + y * kScreenW + target.minX, from->data() + fromY * kScreenW + fromX, width);
  }
  k.Drew(targetPage, raster::Area(target));
}

// The LFSR x^15 + x^14 + 1 runs through 1 .. 32767 once per period.
std::uint16_t NextDissolveState(std::uint16_t state) {
  const auto feedback = static_cast<std::uint16_t>(((state >> 14) ^ (state >> 13)) & 1u);
  return static_cast<std::uint16_t>(((state << 1) | feedback) & 0x7FFFu);
}

constexpr int kPixelPairs = kPageBytes / 2;

}  // namespace

// The first row of the buffer is drawn on the cursor's row, the following ones above it.
// Bounded by the page only.
void DrawImage(const std::uint8_t* buffer, int width, int height) {
  Boundary();
  DrawImageOnActive(buffer, width, height, false, kFullPage);
}

// As DrawImage over the same columns, each row reversed, and cut to the clip region.
void DrawImageMirrored(const std::uint8_t* buffer, int width, int height) {
  Boundary();
  DrawImageOnActive(buffer, width, height, true, raster::ClipRegion());
}

// (newX, newY) receives the rectangle's lower-left pixel; the pages may be the same and overlap.
void TransferRect(int minX, int maxX, int minY, int maxY, int newX, int newY, int source, int target) {
  Boundary();
  CopyRect(Rect{minX, maxX, minY, maxY}, std::int64_t{newX} - minX, std::int64_t{newY} - maxY, source, target);
}

void RestoreRect(int minX, int maxX, int minY, int maxY) {
  Boundary();
  CopyRect(Rect{minX, maxX, minY, maxY}, 0, 0, Kit().hiddenPage, Kit().activePage);
}

// Moves the rectangle's rows (cut to the page) down by `jump`, up when negative. Type 0 brings the
// rows pushed out back in at the other edge; any other type fills the rows left behind with the
// current colour.
void ScrollRect(int minX, int maxX, int minY, int maxY, int jump, int type) {
  Boundary();
  KitState& k = Kit();
  Page* page = k.Active();
  if (!page) return;
  const Rect area = raster::Cut(minX, maxX, minY, maxY, kFullPage);
  if (IsEmpty(area)) return;
  const int width = area.maxX - area.minX + 1, height = area.maxY - area.minY + 1;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(width * height));
  for (int r = 0; r < height; ++r)
    std::memcpy(rows.data() + r * width, raster::PixelAt(*page, area.minX, area.minY + r), static_cast<std::size_t>(width));
  const std::uint8_t ink = raster::Ink();
  for (int r = 0; r < height; ++r) {
    std::int64_t from = r - std::int64_t{jump};
    if (type == 0) from = ((from % height) + height) % height;
    std::uint8_t* target = raster::PixelAt(*page, area.minX, area.minY + r);
    if (from >= 0 && from < height)
      std::memcpy(target, rows.data() + from * width, static_cast<std::size_t>(width));
    else
      std::memset(target, ink, static_cast<std::size_t>(width));
  }
  k.Drew(k.activePage, raster::Area(area));
}

// Pairs of horizontally adjacent pixels change in a fixed scattered order, each pair once.
// With a delay the stall after each pair outlasts its write many times, so only a dissolve
// without one is charged its page of screen writes.
void DissolveFill(int delay) {
  Boundary();
  KitState& k = Kit();
  const int visual = k.visualPage;
  const std::uint8_t ink = raster::Ink();
  if (delay <= 0 && k.PageAt(visual)) ChargeScreenWrite(kPageBytes);
  std::uint16_t state = 1;
  do {
    const int pair = state - 1;
    state = NextDissolveState(state);
    if (pair >= kPixelPairs) continue;
    // A trap serviced inside Stall may free or replace pages, so the page is looked up each time.
    Page* page = k.PageAt(visual);
    if (!page) return;
    (*page)[2 * pair] = ink;
    (*page)[2 * pair + 1] = ink;
    k.DisplayChanged();
    if (delay > 0) Stall(delay);
  } while (state != 1);
}

}  // namespace kit
