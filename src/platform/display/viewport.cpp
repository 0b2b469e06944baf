/*
 * Fits the picture into a window and converts points both ways in integer arithmetic, sampling at
 * the middle of a pixel rather than its corner. Products are formed in 64 bits, so large windows
 * do not overflow them.
 */
#include "platform/display/viewport.h"

#include <algorithm>

#include "platform/kit/page.h"

namespace kit {
namespace {

// Room left above the picture for the window's title bar, so a window at the chosen scale
// stays wholly on screen.
constexpr int kTitleBarAllowance = 48;

int ClampToPicture(std::int64_t value, int limit) {
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, limit - 1));
}

// The picture pixel under the middle of a window pixel; offsets off the picture clamp to its edge.
int PixelUnder(std::int64_t offset, int span, int pixels) {
  // For 320 pixels shown over 640, offset 3 gives 7 * 320 / 1280, which is pixel 1.
  return ClampToPicture((2 * offset + 1) * pixels / (2 * std::int64_t{span}), pixels);
}

int CoveringFactor(int span, int pixels, int maxSpan) {
  // Rounds up: a span of 960 over 320 pixels needs 3, and 961 needs 4. The inner max keeps the
  // upper bound from falling below the lower one, which clamp requires.
  const std::int64_t needed = (std::int64_t{span} + pixels - 1) / pixels;
  return static_cast<int>(std::clamp<std::int64_t>(needed, 1, std::max(1, maxSpan / pixels)));
}

}  // namespace

Extent PictureShape(bool aspect) { return {kScreenW, aspect ? 240 : kScreenH}; }

int ChooseScale(Extent usable, bool aspect) {
  const Extent shape = PictureShape(aspect);
  const std::int64_t across = usable.w / shape.w;
  // A usable area of 1920 x 1080 with the 4:3 shape allows 6 across but (1080 - 48) / 240 = 4
  // down, so the scale is 4.
  const std::int64_t down = (std::int64_t{usable.h} - kTitleBarAllowance) / shape.h;
  return static_cast<int>(std::max<std::int64_t>(1, std::min(across, down)));
}

Viewport Letterbox(Extent window, bool aspect) {
  if (window.w <= 0 || window.h <= 0) return {};
  const Extent shape = PictureShape(aspect);
  const std::int64_t ww = window.w, wh = window.h;
  std::int64_t w = ww, h = wh;
  // Compares the two shapes by cross-multiplying, without fractions. A 1000 x 700 window is wider
  // than 4:3, so the height stays 700, the width becomes 933 and the picture starts at x = 33.
  if (ww * shape.h <= wh * shape.w)
    h = (ww * shape.h + shape.w / 2) / shape.w;
  else
    w = (wh * shape.w + shape.h / 2) / shape.h;
  if (w <= 0 || h <= 0) return {};
  return {static_cast<int>((ww - w) / 2), static_cast<int>((wh - h) / 2), static_cast<int>(w), static_cast<int>(h)};
}

PicturePoint WindowToPicture(const Viewport& view, int windowX, int windowY) {
  if (view.w <= 0 || view.h <= 0) return {};
  return {PixelUnder(std::int64_t{windowX} - view.x, view.w, kScreenW),
          PixelUnder(std::int64_t{windowY} - view.y, view.h, kScreenH)};
}

PicturePoint PictureToWindow(const Viewport& view, int pictureX, int pictureY) {
  const std::int64_t px = std::clamp(pictureX, 0, kScreenW - 1);
  const std::int64_t py = std::clamp(pictureY, 0, kScreenH - 1);
  return {view.x + static_cast<int>((2 * px + 1) * std::max(view.w, 0) / (2 * kScreenW)),
          view.y + static_cast<int>((2 * py + 1) * std::max(view.h, 0) / (2 * kScreenH))};
}

Extent Prescale(const Viewport& view, Extent maxTexture) {
  return {CoveringFactor(view.w, kScreenW, maxTexture.w), CoveringFactor(view.h, kScreenH, maxTexture.h)};
}

}  // namespace kit
