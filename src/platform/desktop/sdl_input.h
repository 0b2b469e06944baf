#pragma once
// SDL's keys and buttons in the terms of a PC keyboard and mouse driver.
#include <SDL.h>

#include <optional>

namespace kit {

struct PcKey {
  int character = 0;  // 0 for an extended key
  int scan = 0;
};

// A key that does not arrive as text: a control key or an extended key. Keys that type a
// character give none here, since their character comes with the text input that follows.
std::optional<PcKey> KeyFromSdl(const SDL_Keysym& key);

// Passes each printable ASCII character of typed text to the platform; other characters have
// no place in the program's font and are dropped.
void DeliverText(const char* utf8);

// 0 left, 1 right, 2 middle; -1 for the extra buttons a PC mouse driver did not know.
int PlatformButton(Uint8 sdlButton);

}  // namespace kit
