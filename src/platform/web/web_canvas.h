#pragma once
// The page's canvas: the kit's visual page with the pointer over it, scaled as in the window to
// the canvas's device pixels, presented only when it changed and a display's refresh has passed
// since the last, and then only the parts that changed.
#include <cstdint>
#include <vector>

#include "platform/display/frame_scale.h"

namespace kit {

class WebCanvas {
 public:
  WebCanvas();

  // Something new to show (the picture, the canvas's size, a repaint asked for) and the display's
  // refresh passed.
  bool Due() const;
  // Something new to show that waits for the display's refresh.
  bool Waiting() const;
  void Present();
  void Repaint() { repaint_ = true; }
  // The visual page's version last presented.
  std::uint64_t presentedVersion() const { return presentedVersion_; }

 private:
  bool Changed() const;

  // The frame being made, the one on the canvas, and the canvas's pixels.
  std::vector<std::uint32_t> frame_, shown_, scaled_;
  FrameScaler scaler_;
  std::uint64_t presentedVersion_ = 0;
  bool repaint_ = false;
};

}  // namespace kit
