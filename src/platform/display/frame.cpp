/*
 * Turns the kit's visible page, palette and pointer into pixels, either packed 0xAARRGGBB or three
 * bytes each. The whole-frame functions first collect colour indices, then lay the pointer over
 * them, and look up the palette last, so the pointer's masks work on indices and not on colours.
 * RenderFrameArea does the same pixel by pixel for one rectangle and must stay in step with them.
 * PointerBox gives the rectangle a pointer can touch.
 */
#include "platform/display/frame.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kit {
namespace {

// Spreads 6 bits over 8 by repeating the top bits at the bottom: 63 becomes 252 | 3 = 255, 32
// becomes 128 | 2 = 130, and 0 stays 0.
constexpr std::uint8_t Widen(std::uint8_t component) {
  return static_cast<std::uint8_t>((component << 2) | (component >> 4));
}

// The colour indices on screen: the visual page from the pan origin; past the page end, colour 0.
void VisibleIndices(const KitState& kit, std::array<std::uint8_t, kPageBytes>& indices) {
  const Page* page = kit.visualPage >= 0 && kit.visualPage <= kMaxPage ? kit.pages[kit.visualPage].get() : nullptr;
  if (!page) {
    indices.fill(0);
    return;
  }
  // Panning is an offset into linear memory, so panX 5 and panY 10 start at 3205 and each row runs
  // on into the next. The clamp keeps the copy below inside the page.
  const int origin = std::clamp(kit.panY * kScreenW + kit.panX, 0, kPageBytes);
  const auto shown = static_cast<std::size_t>(kPageBytes - origin);
  std::memcpy(indices.data(), page->data() + origin, shown);
  std::fill(indices.begin() + static_cast<std::ptrdiff_t>(shown), indices.end(), std::uint8_t{0});
}

// The pointer is drawn as the mouse driver drew it: AND with the screen mask, then XOR with the
// pointer mask, each set bit standing for colour 15.
void OverlayPointer(const KitState& kit, int px, int py, std::array<std::uint8_t, kPageBytes>& indices) {
  const PointerShape& shape = kit.pointer;
  for (int row = 0; row < 16; ++row) {
    const int y = py - shape.hotY + row;
    if (y < 0 || y >= kScreenH) continue;
    for (int column = 0; column < 16; ++column) {
      const int x = px - shape.hotX + column;
      if (x < 0 || x >= kScreenW) continue;
      const int bit = 0x8000 >> column;
      std::uint8_t& pixel = indices[y * kScreenW + x];
      // A set screen bit with a set pointer bit inverts the pixel, 3 becoming 12; a clear screen
      // bit gives 0 or 15.
      if (!(shape.masks[row] & bit)) pixel = 0;
      if (shape.masks[16 + row] & bit) pixel ^= 0x0F;
    }
  }
}

void WidenIndices(const KitState& kit, const std::array<std::uint8_t, kPageBytes>& indices, std::uint8_t* out) {
  // Three bytes for each pixel, so the output needs room for 3 * kPageBytes.
  for (int i = 0; i < kPageBytes; ++i)
    for (int c = 0; c < 3; ++c) out[i * 3 + c] = Widen(kit.palette[indices[i] * 3 + c]);
}

}  // namespace

void RenderFrame(const KitState& kit, bool withPointer, int pointerX, int pointerY, std::uint32_t* out) {
  std::array<std::uint8_t, kPageBytes> indices;
  VisibleIndices(kit, indices);
  if (withPointer) OverlayPointer(kit, pointerX, pointerY, indices);
  // Widening the 256 palette entries once leaves a single lookup for each pixel.
  std::array<std::uint32_t, 256> rgba;
  for (int i = 0; i < 256; ++i)
    rgba[i] = 0xFF000000u | std::uint32_t{Widen(kit.palette[i * 3])} << 16 |
              std::uint32_t{Widen(kit.palette[i * 3 + 1])} << 8 | Widen(kit.palette[i * 3 + 2]);
  for (int i = 0; i < kPageBytes; ++i) out[i] = rgba[indices[i]];
}

// The bounds are inclusive and clipped to the screen. The output is a full-frame buffer, and
// pixels outside the area keep their contents.
void RenderFrameArea(const KitState& kit, bool withPointer, int pointerX, int pointerY, std::uint32_t* out,
                     Rect area) {
  const Page* page = kit.visualPage >= 0 && kit.visualPage <= kMaxPage ? kit.pages[kit.visualPage].get() : nullptr;
  const int origin = std::clamp(kit.panY * kScreenW + kit.panX, 0, kPageBytes);
  const PointerShape& shape = kit.pointer;
  for (int y = std::max(area.minY, 0); y <= std::min(area.maxY, kScreenH - 1); ++y) {
    for (int x = std::max(area.minX, 0); x <= std::min(area.maxX, kScreenW - 1); ++x) {
      const int at = origin + y * kScreenW + x;
      // Past the page end, or with no page, the index is 0, as in VisibleIndices.
      std::uint8_t pixel = page && at < kPageBytes ? page->data()[at] : 0;
      const int row = y - (pointerY - shape.hotY), column = x - (pointerX - shape.hotX);
      if (withPointer && row >= 0 && row < 16 && column >= 0 && column < 16) {
        const int bit = 0x8000 >> column;
        if (!(shape.masks[row] & bit)) pixel = 0;
        if (shape.masks[16 + row] & bit) pixel ^= 0x0F;
      }
      out[y * kScreenW + x] = 0xFF000000u | std::uint32_t{Widen(kit.palette[pixel * 3])} << 16 |
                              std::uint32_t{Widen(kit.palette[pixel * 3 + 1])} << 8 | Widen(kit.palette[pixel * 3 + 2]);
    }
  }
}

bool PointerBox(const KitState& kit, int x, int y, Rect& box) {
  const int left = x - kit.pointer.hotX, top = y - kit.pointer.hotY;
  // Rect takes both x bounds, then both y bounds. With x 5 and hotX 8 the box spans -3 to 12,
  // clipped to 0 to 12.
  box = {std::max(left, 0), std::min(left + 15, kScreenW - 1), std::max(top, 0), std::min(top + 15, kScreenH - 1)};
  // A pointer wholly off screen leaves a minimum above its maximum, giving false.
  return box.minX <= box.maxX && box.minY <= box.maxY;
}

void RenderRgb(const KitState& kit, std::uint8_t* out) {
  std::array<std::uint8_t, kPageBytes> indices;
  VisibleIndices(kit, indices);
  WidenIndices(kit, indices, out);
}

void RenderRgbAsSeen(const KitState& kit, int pointerX, int pointerY, std::uint8_t* out) {
  std::array<std::uint8_t, kPageBytes> indices;
  VisibleIndices(kit, indices);
  if (kit.pointerVisible) OverlayPointer(kit, pointerX, pointerY, indices);
  WidenIndices(kit, indices, out);
}

}  // namespace kit
