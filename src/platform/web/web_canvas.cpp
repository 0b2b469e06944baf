#include "platform/web/web_canvas.h"

#include "platform/display/frame.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"

extern "C" {
// web_library.js.
int zw_frame_due();  // the display has shown the last frame presented
// The canvas's size in device pixels (web_library.js fits it to the page); `resized` says
// whether it changed since the last present.
int zw_canvas_width();
int zw_canvas_height();
int zw_canvas_resized();
// The frame at the canvas's size, and the 320 x 200 picture it shows.
void zw_present(const std::uint8_t* rgba, int width, int height, const std::uint8_t* picture);
}

namespace kit {

WebCanvas::WebCanvas() : frame_(kPageBytes) {}

bool WebCanvas::Due() const {
  return (repaint_ || Kit().displayVersion != presentedVersion_ || zw_canvas_resized()) && zw_frame_due();
}

void WebCanvas::Present() {
  const Platform& platform = Platform::Get();
  RenderFrame(Kit(), Kit().pointerVisible, platform.mouseX(), platform.mouseY(), frame_.data());
  // 0xAARRGGBB to the canvas's bytes r, g, b, a; the scaler blends each byte on its own.
  for (std::uint32_t& pixel : frame_)
    pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
  // Scaled here as in the window: the browser's own smoothing of a canvas costs it far more.
  const Extent size{zw_canvas_width(), zw_canvas_height()};
  scaled_.resize(static_cast<std::size_t>(size.w) * static_cast<std::size_t>(size.h));
  scaler_.Scale(frame_.data(), size, scaled_.data(), size.w);
  zw_present(reinterpret_cast<const std::uint8_t*>(scaled_.data()), size.w, size.h,
             reinterpret_cast<const std::uint8_t*>(frame_.data()));
  presentedVersion_ = Kit().displayVersion;
  repaint_ = false;
}

}  // namespace kit
