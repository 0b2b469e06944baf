// The frame scaled on the processor straight into the window's own pixels.
#include <vector>

#include "platform/desktop/sdl_presenter.h"
#include "platform/display/frame_scale.h"

namespace kit {
namespace {

class SurfacePresenter final : public Presenter {
 public:
  SurfacePresenter(SDL_Window* window, bool aspect) : window_(window), aspect_(aspect) {}

  void Present(const std::uint32_t* frame) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const Viewport view = Letterbox({surface->w, surface->h}, aspect_);
    if (view.w == 0) return;
    ClearBars(surface, view);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    auto* corner = static_cast<std::uint8_t*>(surface->pixels) + std::ptrdiff_t{view.y} * surface->pitch +
                   std::ptrdiff_t{view.x} * surface->format->BytesPerPixel;
    const std::uint32_t format = surface->format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
      scaler_.Scale(frame, {view.w, view.h}, reinterpret_cast<std::uint32_t*>(corner),
                    surface->pitch / static_cast<int>(sizeof(std::uint32_t)));
    } else {
      staging_.resize(static_cast<std::size_t>(view.w) * static_cast<std::size_t>(view.h));
      scaler_.Scale(frame, {view.w, view.h}, staging_.data(), view.w);
      SDL_ConvertPixels(view.w, view.h, SDL_PIXELFORMAT_ARGB8888, staging_.data(),
                        view.w * static_cast<int>(sizeof(std::uint32_t)), format, corner, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
  }

 private:
  static void ClearBars(SDL_Surface* surface, const Viewport& view) {
    const int right = view.x + view.w, bottom = view.y + view.h;
    const SDL_Rect bars[] = {{0, 0, surface->w, view.y},
                             {0, bottom, surface->w, surface->h - bottom},
                             {0, view.y, view.x, view.h},
                             {right, view.y, surface->w - right, view.h}};
    SDL_FillRects(surface, bars, 4, SDL_MapRGB(surface->format, 0, 0, 0));
  }

  SDL_Window* window_;
  bool aspect_;
  FrameScaler scaler_;
  std::vector<std::uint32_t> staging_;  // for a window of another pixel format
};

}  // namespace

std::unique_ptr<Presenter> MakeSurfacePresenter(SDL_Window* window, bool aspect) {
  // Otherwise SDL may back the surface with an OpenGL texture, the cost this path avoids.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window)) return nullptr;
  return std::make_unique<SurfacePresenter>(window, aspect);
}

}  // namespace kit
