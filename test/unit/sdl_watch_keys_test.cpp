// The watcher's keys: only Space, +, - and Esc (and closing) mean anything to a watch.
#include <gtest/gtest.h>

#include "platform/desktop/sdl_watch_keys.h"

namespace {

using kit::WatchKey;

// SDL sets repeat to nonzero on the key-down events that a held key goes on sending.
SDL_Event KeyDown(SDL_Keycode sym, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = sym;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

// A held Space must not flip the pause over and over, while a held plus may go on speeding up. The
// equals key counts as plus because on many keyboards plus is its shifted character, and the key
// code ignores Shift.
TEST(WatchKeysTest, EachKeyHasItsAction) {
  const struct {
    SDL_Keycode sym;
    bool repeat;
    WatchKey expected;
  } cases[] = {
      {SDLK_SPACE, false, WatchKey::kPause},   {SDLK_SPACE, true, WatchKey::kNone},
      {SDLK_PLUS, false, WatchKey::kFaster},   {SDLK_EQUALS, false, WatchKey::kFaster},
      {SDLK_KP_PLUS, true, WatchKey::kFaster}, {SDLK_MINUS, false, WatchKey::kSlower},
      {SDLK_KP_MINUS, false, WatchKey::kSlower}, {SDLK_ESCAPE, false, WatchKey::kEnd},
      {SDLK_y, false, WatchKey::kNone},        {SDLK_RETURN, false, WatchKey::kNone},
      {SDLK_F12, false, WatchKey::kNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kit::WatchKeyOf(KeyDown(c.sym, c.repeat)), c.expected) << SDL_GetKeyName(c.sym) << " repeat " << c.repeat;
}

TEST(WatchKeysTest, ClosingEndsAndOtherEventsMeanNothing) {
  SDL_Event event{};
  event.type = SDL_QUIT;
  EXPECT_EQ(kit::WatchKeyOf(event), WatchKey::kEnd);
  // The Esc code is written into the union whatever the type, so only the type can rule these
  // events out.
  for (const Uint32 type : {SDL_KEYUP, SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION, SDL_TEXTINPUT}) {
    SDL_Event other{};
    other.type = type;
    other.key.keysym.sym = SDLK_ESCAPE;  // an Esc released or typed is no Esc pressed
    EXPECT_EQ(kit::WatchKeyOf(other), WatchKey::kNone) << type;
  }
}

}  // namespace
