/*
 * Owns the SDL window and the presenter that draws into it. Open sizes the window, picks a
 * presenter and reads the refresh rate; until it succeeds, and again after Close, the drawing and
 * pointer calls do nothing. Pointer positions are converted both ways through the same letterbox,
 * computed afresh from the current window size.
 */
#include "platform/desktop/sdl_window.h"

#include <algorithm>

#include "platform/kit/page.h"

namespace kit {
namespace {

constexpr const char* kTitle = "Space Zorble Skill Test";
constexpr int kMaxScale = 16;
constexpr int kDefaultRefreshHz = 60;

Extent UsableArea() {
  // The 640 x 480 default stands if neither query fills in the rectangle.
  SDL_Rect area{0, 0, 640, 480};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) SDL_GetDisplayBounds(0, &area);
  return {area.w, area.h};
}

}  // namespace

bool SdlWindow::Open(const DesktopOptions& options) {
  if (window_) return true;
  aspect_ = options.aspect;
  const Extent shape = PictureShape(aspect_);
  // A requested scale is capped, so 20 becomes 16; zero or less means choosing one from the usable
  // desktop area.
  const int scale = options.scale > 0 ? std::min(options.scale, kMaxScale) : ChooseScale(UsableArea(), aspect_);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, shape.w * scale,
                             shape.h * scale, flags);
  if (!window_) return false;
  SDL_SetWindowMinimumSize(window_, shape.w, shape.h);

  // Each path stands in for the other where it cannot draw: the renderer where SDL offers no
  // window surface of its own (Wayland, say), the surface where no renderer starts.
  const bool gpu = options.presentation == Presentation::kGpu;
  presenter_ = gpu ? MakeGpuPresenter(window_, aspect_) : MakeSurfacePresenter(window_, aspect_);
  if (!presenter_) presenter_ = gpu ? MakeSurfacePresenter(window_, aspect_) : MakeGpuPresenter(window_, aspect_);
  if (!presenter_) {
    // Destroys the window again, so a failed Open leaves IsOpen false and can be retried.
    Close();
    return false;
  }

  SDL_ShowCursor(SDL_DISABLE);  // the frame carries the game's own pointer
  SDL_DisableScreenSaver();
  SDL_StartTextInput();
  UpdateRefresh();
  return true;
}

void SdlWindow::Close() {
  // The presenter goes first: it draws into the window, and the GPU one has a thread that must be
  // joined before the window is destroyed.
  presenter_.reset();
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_ShowCursor(SDL_ENABLE);
    SDL_EnableScreenSaver();
  }
  window_ = nullptr;
}

void SdlWindow::Present(const std::uint32_t* frame, bool whole) {
  if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))) return;
  presenter_->Present(frame, whole);
}

void SdlWindow::PresentParts(const std::uint32_t* frame, std::span<const Rect> parts) {
  if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))) return;
  presenter_->PresentParts(frame, parts);
}

void SdlWindow::ToggleFullscreen() {
  if (!window_) return;
  // The desktop fullscreen flag includes this bit, so the test recognises both kinds of
  // fullscreen.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

PicturePoint SdlWindow::ToPicture(int windowX, int windowY) const {
  if (!window_) return {};
  int w = 0, h = 0;
  // Window units, not pixels, because SDL gives mouse positions in them; on a high-density display
  // the two differ.
  SDL_GetWindowSize(window_, &w, &h);
  return WindowToPicture(Letterbox({w, h}, aspect_), windowX, windowY);
}

void SdlWindow::WarpTo(int pictureX, int pictureY) {
  if (!window_ || !(SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS)) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const PicturePoint at = PictureToWindow(Letterbox({w, h}, aspect_), pictureX, pictureY);
  SDL_WarpMouseInWindow(window_, at.x, at.y);
}

void SdlWindow::UpdateRefresh() {
  int hz = kDefaultRefreshHz;
  SDL_DisplayMode mode{};
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
  // A display may report a rate of 0 for unknown; the default then stands, which also avoids
  // dividing by zero. 60 Hz gives 16666 microseconds.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
  refreshMicros_ = 1'000'000 / hz;
}

}  // namespace kit
