// Text in 8 x 8 cells of the built-in code-page-437 font.
#include <algorithm>
#include <limits>
#include <string_view>

#include "platform/kit/font_cp437.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"
#include "platform/kit/raster.h"
#include "platform/files/trace.h"

namespace kit {
namespace {

// Rounds towards minus infinity, so pixel -1 lies in cell -1 like every other pixel left of 0.
int CellOf(int pixel) { return pixel >= 0 ? pixel / kGlyphSize : -((-(pixel + 1)) / kGlyphSize) - 1; }

// Only the glyph's set bits are drawn: the cell's other pixels keep what was under them.
void DrawGlyph(Page& page, unsigned char code, std::int64_t left, std::int64_t top, std::uint8_t ink) {
  if (IsEmpty(raster::Cut(left, left + kGlyphSize - 1, top, top + kGlyphSize - 1, kFullPage))) return;
  for (int gy = 0; gy < kGlyphSize; ++gy) {
    const unsigned bits = kFontCp437[static_cast<std::size_t>(code * kGlyphSize + gy)];
    for (int gx = 0; gx < kGlyphSize; ++gx)
      if (bits & (0x80u >> gx)) raster::PlotIn(page, left + gx, top + gy, kFullPage, ink);
  }
}

}  // namespace

// Any cell may be set; cells off the page draw nothing.
void SetTextCell(int row, int column) {
  Boundary();
  Kit().textRow = row;
  Kit().textColumn = column;
}

int PixelToColumn(int x) {
  Boundary();
  return CellOf(x);
}

int PixelToRow(int y) {
  Boundary();
  return CellOf(y);
}

// Draws the first `count` characters (all of them when count exceeds the length, none when it is
// 0 or less) from the text cell rightwards, without wrapping, cut to the page but not to the clip
// region, and moves the text cell past them on the same row.
void DrawText(const std::string& text, int count) {
  Boundary();
  KitState& k = Kit();
  if (count <= 0 || text.empty()) return;
  const std::string_view drawn(text.data(), std::min(text.size(), static_cast<std::size_t>(count)));
  TraceText(k.activePage, k.textRow, k.textColumn, k.colour, drawn);
  if (Page* page = k.Active()) {
    const std::int64_t top = std::int64_t{k.textRow} * kGlyphSize;
    std::int64_t left = std::int64_t{k.textColumn} * kGlyphSize;
    for (const char c : drawn) {
      DrawGlyph(*page, static_cast<unsigned char>(c), left, top, raster::Ink());
      left += kGlyphSize;
    }
    k.Drew(k.activePage);
  }
  const std::int64_t next = std::int64_t{k.textColumn} + static_cast<std::int64_t>(drawn.size());
  k.textColumn = static_cast<int>(std::min<std::int64_t>(next, std::numeric_limits<int>::max()));
}

}  // namespace kit
