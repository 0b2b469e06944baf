#pragma once
// The host for a desktop: a window, the real clock, the mouse and the keyboard, on SDL2.
#include <memory>

#include "platform/kit/host.h"

namespace kit {

// How frames reach the window (see sdl_presenter.h).
enum class Presentation { kSurface, kGpu };

struct DesktopOptions {
  int scale = 0;         // initial window scale; 0 picks the largest that fits the display
  bool aspect = true;    // show the picture at the 4:3 of a monitor rather than with square pixels
  bool fullscreen = false;
  Presentation presentation = Presentation::kSurface;
  int volume = 100;      // percent of the speaker's full loudness; 0 opens no audio device
};

std::unique_ptr<Host> MakeDesktopHost(const DesktopOptions& options);

}  // namespace kit
