// The frame scaled on the processor straight into the window's own pixels.
#include <algorithm>
#include <vector>

#include "platform/desktop/sdl_presenter.h"
#include "platform/display/frame_changes.h"
#include "platform/display/frame_scale.h"

namespace kit {
namespace {

class SurfacePresenter final : public Presenter {
 public:
  SurfacePresenter(SDL_Window* window, bool aspect) : window_(window), aspect_(aspect) {}

  // A pointer moving over a still picture changes two small boxes: only those are scaled and
  // sent to the X server, a few kilobytes instead of the whole window.
  void Present(const std::uint32_t* frame, bool whole) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    whole = whole || !StillShown(surface);
    std::vector<Rect> parts;
    if (!whole) {
      parts = ChangedAreas(shown_.data(), frame);
      if (parts.empty()) return;
      whole = parts.size() > kMaxParts;
    }
    std::copy(frame, frame + kPageBytes, shown_.begin());
    Send(surface, frame, parts, whole);
  }

  // The pointer moved over a still picture: its two boxes, without comparing the whole frame.
  void PresentParts(const std::uint32_t* frame, std::span<const Rect> parts) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    if (!StillShown(surface)) return Present(frame, true);
    for (const Rect& part : parts)
      for (int y = part.minY; y <= part.maxY; ++y)
        std::copy(frame + y * kScreenW + part.minX, frame + y * kScreenW + part.maxX + 1, shown_.begin() + y * kScreenW + part.minX);
    Send(surface, frame, {parts.begin(), parts.end()}, false);
  }

 private:
  bool StillShown(SDL_Surface* surface) const {
    return surface == shownOn_ && surface->w == shownSize_.w && surface->h == shownSize_.h;
  }

  void Send(SDL_Surface* surface, const std::uint32_t* frame, const std::vector<Rect>& parts, bool whole) {
    const Viewport view = Letterbox({surface->w, surface->h}, aspect_);
    if (view.w == 0) return;
    shownOn_ = surface;
    shownSize_ = {surface->w, surface->h};
    if (whole) ClearBars(surface, view);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    std::vector<SDL_Rect> sent;
    if (whole) {
      Draw(surface, view, frame, {0, kScreenW - 1, 0, kScreenH - 1});
    } else {
      for (const Rect& part : parts) {
        const Viewport area = Draw(surface, view, frame, part);
        if (area.w > 0 && area.h > 0) sent.push_back({view.x + area.x, view.y + area.y, area.w, area.h});
      }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole)
      SDL_UpdateWindowSurface(window_);
    else if (!sent.empty())
      SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
  }

  static void ClearBars(SDL_Surface* surface, const Viewport& view) {
    const int right = view.x + view.w, bottom = view.y + view.h;
    const SDL_Rect bars[] = {{0, 0, surface->w, view.y},
                             {0, bottom, surface->w, surface->h - bottom},
                             {0, view.y, view.x, view.h},
                             {right, view.y, surface->w - right, view.h}};
    SDL_FillRects(surface, bars, 4, SDL_MapRGB(surface->format, 0, 0, 0));
  }

  // Scales one part of the frame into the surface; gives where it went, in the picture's place.
  Viewport Draw(SDL_Surface* surface, const Viewport& view, const std::uint32_t* frame, Rect part) {
    auto* corner = static_cast<std::uint8_t*>(surface->pixels) + std::ptrdiff_t{view.y} * surface->pitch +
                   std::ptrdiff_t{view.x} * surface->format->BytesPerPixel;
    const std::uint32_t format = surface->format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888)
      return scaler_.ScalePart(frame, {view.w, view.h}, reinterpret_cast<std::uint32_t*>(corner), surface->pitch / 4, part);
    staging_.resize(static_cast<std::size_t>(view.w) * static_cast<std::size_t>(view.h));
    const Viewport area = scaler_.ScalePart(frame, {view.w, view.h}, staging_.data(), view.w, part);
    if (area.w > 0 && area.h > 0)
      SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, staging_.data() + area.y * view.w + area.x,
                        view.w * static_cast<int>(sizeof(std::uint32_t)), format,
                        corner + std::ptrdiff_t{area.y} * surface->pitch + std::ptrdiff_t{area.x} * surface->format->BytesPerPixel,
                        surface->pitch);
    return area;
  }

  // More separate changes than this and the whole frame goes: cheaper than many small requests.
  static constexpr std::size_t kMaxParts = 16;

  SDL_Window* window_;
  bool aspect_;
  FrameScaler scaler_;
  std::vector<std::uint32_t> shown_ = std::vector<std::uint32_t>(kPageBytes);  // the frame last sent
  SDL_Surface* shownOn_ = nullptr;
  Extent shownSize_{};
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
