#pragma once
// The program's window: its presenter, the letterbox around the picture and the pointer's place.
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/desktop/desktop_host.h"
#include "platform/desktop/sdl_presenter.h"
#include "platform/display/viewport.h"

namespace kit {

class SdlWindow {
 public:
  SdlWindow() = default;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow() { Close(); }

  bool Open(const DesktopOptions& options);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }
  SDL_Window* Handle() const { return window_; }

  // Shows a 320 x 200 frame of 0xAARRGGBB; nothing while the window is minimised or hidden.
  void Present(const std::uint32_t* frame, bool whole);
  // The same when only `parts` changed since the last frame.
  void PresentParts(const std::uint32_t* frame, std::span<const Rect> parts);
  void ToggleFullscreen();

  PicturePoint ToPicture(int windowX, int windowY) const;
  // Moves the system pointer onto a picture pixel, but only while the window has the focus:
  // the pointer is not taken from another program.
  void WarpTo(int pictureX, int pictureY);

  // Time between two refreshes of the display the window is on; read again when it moves.
  std::int64_t RefreshMicros() const { return refreshMicros_; }
  void UpdateRefresh();

 private:
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  bool aspect_ = true;
  std::int64_t refreshMicros_ = 0;
};

}  // namespace kit
