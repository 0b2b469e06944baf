#pragma once
// How a frame reaches the window. Through the window surface the processor scales the frame
// itself and the X server (or compositor) shows it: cheap everywhere, with no graphics driver
// loaded. Through SDL's renderer a graphics card does the scaling: cheaper still where there is
// one, but a software OpenGL costs tens of milliseconds a frame and a hundred megabytes.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>

#include "platform/kit/page.h"

namespace kit {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Shows a 320 x 200 frame of 0xAARRGGBB, letterboxed in the window. `whole` when the window
  // lost its picture; otherwise a presenter may send only what changed since its last frame.
  virtual void Present(const std::uint32_t* frame, bool whole) = 0;
  // The same when the frame is known to differ from the last one only inside `parts`.
  virtual void PresentParts(const std::uint32_t* frame, std::span<const Rect>) { Present(frame, false); }
};

// Each gives nullptr when the window cannot be drawn that way. `aspect` shows the picture at 4:3.
std::unique_ptr<Presenter> MakeSurfacePresenter(SDL_Window* window, bool aspect);
std::unique_ptr<Presenter> MakeGpuPresenter(SDL_Window* window, bool aspect);

}  // namespace kit
