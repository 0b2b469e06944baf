#include "platform/web/web_canvas.h"

#include <utility>

#include "platform/display/frame.h"
#include "platform/display/frame_changes.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"

extern "C" {
// web_library.js.
int zw_frame_due();  // a display's refresh has passed since the last frame presented
// The canvas's size in device pixels (web_library.js fits it to the page); `resized` says
// whether it changed, and so lost its picture, since the last present.
int zw_canvas_width();
int zw_canvas_height();
int zw_canvas_resized();
// One area of the frame at the canvas's size, put on the canvas where it lies.
void zw_present_area(const std::uint8_t* rgba, int width, int height, int x, int y, int w, int h);
// The areas of a frame are all on the canvas; `picture` is the 320 x 200 frame they come from.
void zw_presented(const std::uint8_t* picture);
}

namespace kit {

WebCanvas::WebCanvas() : frame_(kPageBytes), shown_(kPageBytes) {}

bool WebCanvas::Changed() const {
  return repaint_ || Kit().displayVersion != presentedVersion_ || zw_canvas_resized();
}

bool WebCanvas::Due() const { return Changed() && zw_frame_due(); }

bool WebCanvas::Waiting() const { return Changed() && !zw_frame_due(); }

void WebCanvas::Present() {
  const Platform& platform = Platform::Get();
  RenderFrame(Kit(), Kit().pointerVisible, platform.mouseX(), platform.mouseY(), frame_.data());
  // 0xAARRGGBB to the canvas's bytes r, g, b, a; the scaler blends each byte on its own.
  for (std::uint32_t& pixel : frame_)
    pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
  // Scaled here as in the window: the browser's own smoothing of a canvas costs it far more.
  const Extent size{zw_canvas_width(), zw_canvas_height()};
  const auto pixels = static_cast<std::size_t>(size.w) * static_cast<std::size_t>(size.h);
  const bool whole = repaint_ || zw_canvas_resized() || scaled_.size() != pixels;
  scaled_.resize(pixels);
  const auto* scaled = reinterpret_cast<const std::uint8_t*>(scaled_.data());
  // Only what changed goes to the canvas, which keeps the rest: every row the browser takes
  // costs it at each step to the screen.
  if (whole) {
    scaler_.Scale(frame_.data(), size, scaled_.data(), size.w);
    zw_present_area(scaled, size.w, size.h, 0, 0, size.w, size.h);
  } else {
    for (const Rect& area : ChangedAreas(shown_.data(), frame_.data())) {
      const Viewport part = scaler_.ScalePart(frame_.data(), size, scaled_.data(), size.w, area);
      zw_present_area(scaled, size.w, size.h, part.x, part.y, part.w, part.h);
    }
  }
  std::swap(frame_, shown_);
  zw_presented(reinterpret_cast<const std::uint8_t*>(shown_.data()));
  presentedVersion_ = Kit().displayVersion;
  repaint_ = false;
}

}  // namespace kit
