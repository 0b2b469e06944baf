#include "platform/desktop/sdl_window.h"

#include <algorithm>

#include "platform/page.h"

namespace kit {
namespace {

constexpr const char* kTitle = "Space Zorble Skill Test";
constexpr int kMaxScale = 16;
constexpr int kDefaultRefreshHz = 60;
// Renderers that report no limit still cannot take textures of any size.
constexpr int kFallbackMaxTexture = 8192;

Extent UsableArea() {
  SDL_Rect area{0, 0, 640, 480};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) SDL_GetDisplayBounds(0, &area);
  return {area.w, area.h};
}

}  // namespace

bool SdlWindow::Open(const DesktopOptions& options) {
  if (window_) return true;
  aspect_ = options.aspect;
  const Extent shape = PictureShape(aspect_);
  const int scale = options.scale > 0 ? std::min(options.scale, kMaxScale) : ChooseScale(UsableArea(), aspect_);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, shape.w * scale,
                             shape.h * scale, flags);
  if (!window_) return false;
  SDL_SetWindowMinimumSize(window_, shape.w, shape.h);

  // No vsync: a present must not hold the game for a refresh; the host paces presents itself.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_)
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenW, kScreenH);
  if (!picture_) {
    Close();
    return false;
  }
  SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);

  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  maxTexture_ = {info.max_texture_width > 0 ? info.max_texture_width : kFallbackMaxTexture,
                 info.max_texture_height > 0 ? info.max_texture_height : kFallbackMaxTexture};

  SDL_ShowCursor(SDL_DISABLE);  // the frame carries the game's own pointer
  SDL_DisableScreenSaver();
  SDL_StartTextInput();
  UpdateRefresh();
  return true;
}

void SdlWindow::Close() {
  if (crisp_) SDL_DestroyTexture(crisp_);
  if (picture_) SDL_DestroyTexture(picture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_ShowCursor(SDL_ENABLE);
    SDL_EnableScreenSaver();
  }
  crisp_ = picture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  crispSize_ = {};
}

// Scaling the 320 x 200 picture straight to an arbitrary size with nearest sampling gives
// rows and columns of uneven width (200 rows never divide evenly into a 4:3 picture).
// Magnifying by whole numbers first and then scaling that smoothly keeps every picture pixel
// the same size, at the cost of a one-pixel soft edge between them.
SDL_Texture* SdlWindow::Magnified(const Viewport& view) {
  const Extent factor = Prescale(view, maxTexture_);
  const Extent size{factor.w * kScreenW, factor.h * kScreenH};
  if (!targets_ || (size.w == view.w && size.h == view.h)) return picture_;
  if (!crisp_ || size.w != crispSize_.w || size.h != crispSize_.h) {
    if (crisp_) SDL_DestroyTexture(crisp_);
    crisp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
    crispSize_ = crisp_ ? size : Extent{};
    if (!crisp_) return picture_;
    SDL_SetTextureScaleMode(crisp_, SDL_ScaleModeLinear);
  }
  if (SDL_SetRenderTarget(renderer_, crisp_) != 0) return picture_;
  SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  return crisp_;
}

void SdlWindow::Present(const std::uint32_t* frame) {
  if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))) return;
  int outputW = 0, outputH = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outputW, &outputH) != 0) return;
  const Viewport view = Letterbox({outputW, outputH}, aspect_);
  if (view.w == 0) return;
  SDL_UpdateTexture(picture_, nullptr, frame, kScreenW * static_cast<int>(sizeof *frame));
  SDL_Texture* source = Magnified(view);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  const SDL_Rect destination{view.x, view.y, view.w, view.h};
  SDL_RenderCopy(renderer_, source, nullptr, &destination);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::ToggleFullscreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

PicturePoint SdlWindow::ToPicture(int windowX, int windowY) const {
  if (!window_) return {};
  int w = 0, h = 0;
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
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
  refreshMicros_ = 1'000'000 / hz;
}

}  // namespace kit
