// Which window events present the picture again: only those that leave the window without it.
#include <gtest/gtest.h>

#include "platform/desktop/sdl_redraw.h"

namespace kit {
namespace {

// Fills in only the type and the kind of window event. The rest stays zero, so the expected
// answers can't rest on details such as the new size that a real resize carries.
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// For events judged by their type alone; the bytes of the union that a window event would use stay
// zero.
SDL_Event OfType(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// Pointer, focus and move events leave the picture in place, while a window that is uncovered,
// shown or changed in size, or a renderer that was reset, needs it again.
TEST(SdlRedraw, OnlyEventsThatLoseThePictureRedraw) {
  struct Case {
    const char* name;
    SDL_Event event;
    bool redraw;
  };
  const Case cases[] = {
      {"enter", WindowEvent(SDL_WINDOWEVENT_ENTER), false},
      {"leave", WindowEvent(SDL_WINDOWEVENT_LEAVE), false},
      {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
      {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false},
      {"take focus", WindowEvent(SDL_WINDOWEVENT_TAKE_FOCUS), false},
      {"moved", WindowEvent(SDL_WINDOWEVENT_MOVED), false},
      {"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), false},
      {"minimized", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), false},
      {"close", WindowEvent(SDL_WINDOWEVENT_CLOSE), false},
      {"exposed", WindowEvent(SDL_WINDOWEVENT_EXPOSED), true},
      {"shown", WindowEvent(SDL_WINDOWEVENT_SHOWN), true},
      {"resized", WindowEvent(SDL_WINDOWEVENT_RESIZED), true},
      {"size changed", WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), true},
      {"maximized", WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), true},
      {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), true},
      {"display changed", WindowEvent(SDL_WINDOWEVENT_DISPLAY_CHANGED), true},
      {"render targets reset", OfType(SDL_RENDER_TARGETS_RESET), true},
      {"render device reset", OfType(SDL_RENDER_DEVICE_RESET), true},
      {"mouse motion", OfType(SDL_MOUSEMOTION), false},
      {"key down", OfType(SDL_KEYDOWN), false},
  };
  for (const Case& c : cases) {
    // The comparison prints two bare booleans, so the name is what identifies a failing row.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NeedsRedraw(c.event), c.redraw);
  }
}

// A mouse event whose bytes happen to match a window event's must not redraw.
TEST(SdlRedraw, ReadsTheWindowEventOnlyOfWindowEvents) {
  SDL_Event event = WindowEvent(SDL_WINDOWEVENT_EXPOSED);
  // SDL_Event is a union, so changing the type leaves the exposed code in place, and only a check
  // of the type first gives false.
  event.type = SDL_MOUSEBUTTONDOWN;
  EXPECT_FALSE(NeedsRedraw(event));
}

}  // namespace
}  // namespace kit
