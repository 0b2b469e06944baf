/*
 * Translates SDL keys, typed text and mouse buttons into the character, scan-code and button
 * numbers of a PC. A key is tried as a control key, then an extended key, then a keypad cursor
 * key. A key that matches none of these yields nothing, and its character comes through
 * DeliverText instead, with scan code 0.
 */
#include "platform/desktop/sdl_input.h"

#include "platform/kit/platform.h"

namespace kit {
namespace {

// Scan codes of the keys a PC reported as extended keys: character 0 and this code.
int ExtendedScan(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_F1: return 59;
    case SDL_SCANCODE_F2: return 60;
    case SDL_SCANCODE_F3: return 61;
    case SDL_SCANCODE_F4: return 62;
    case SDL_SCANCODE_F5: return 63;
    case SDL_SCANCODE_F6: return 64;
    case SDL_SCANCODE_F7: return 65;
    case SDL_SCANCODE_F8: return 66;
    case SDL_SCANCODE_F9: return 67;
    case SDL_SCANCODE_F10: return 68;
    case SDL_SCANCODE_F11: return 133;
    case SDL_SCANCODE_F12: return 134;
    case SDL_SCANCODE_HOME: return 71;
    case SDL_SCANCODE_UP: return 72;
    case SDL_SCANCODE_PAGEUP: return 73;
    case SDL_SCANCODE_LEFT: return 75;
    case SDL_SCANCODE_RIGHT: return 77;
    case SDL_SCANCODE_END: return 79;
    case SDL_SCANCODE_DOWN: return 80;
    case SDL_SCANCODE_PAGEDOWN: return 81;
    case SDL_SCANCODE_INSERT: return 82;
    case SDL_SCANCODE_DELETE: return 83;
    default: return 0;
  }
}

// With Num Lock off the keypad is a second set of cursor keys; with it on, it types digits.
int KeypadScan(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_KP_7: return 71;
    case SDL_SCANCODE_KP_8: return 72;
    case SDL_SCANCODE_KP_9: return 73;
    case SDL_SCANCODE_KP_4: return 75;
    case SDL_SCANCODE_KP_6: return 77;
    case SDL_SCANCODE_KP_1: return 79;
    case SDL_SCANCODE_KP_2: return 80;
    case SDL_SCANCODE_KP_3: return 81;
    case SDL_SCANCODE_KP_0: return 82;
    case SDL_SCANCODE_KP_PERIOD: return 83;
    default: return 0;
  }
}

}  // namespace

std::optional<PcKey> KeyFromSdl(const SDL_Keysym& key) {
  switch (key.scancode) {
    case SDL_SCANCODE_ESCAPE: return PcKey{27, 1};
    case SDL_SCANCODE_BACKSPACE: return PcKey{8, 14};
    case SDL_SCANCODE_TAB: return PcKey{9, 15};
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return PcKey{13, 28};
    default: break;
  }
  // Zero means "not an extended key", so the test falls through to the keypad. The Up arrow gives
  // 72 and becomes {0, 72}.
  if (const int scan = ExtendedScan(key.scancode)) return PcKey{0, scan};
  // Keypad 8 with Num Lock off also becomes {0, 72}. With Num Lock on it must give nothing here,
  // or the digit would arrive twice.
  if (!(key.mod & KMOD_NUM))
    if (const int scan = KeypadScan(key.scancode)) return PcKey{0, scan};
  return std::nullopt;
}

void DeliverText(const char* utf8) {
  // Works byte by byte without decoding: every byte of a multi-byte UTF-8 character is outside
  // this range, whether char is signed or not, so none slips through as ASCII.
  for (const char* c = utf8; *c; ++c)
    if (*c >= ' ' && *c <= '~') Platform::Get().OnKey(*c, 0);
}

int PlatformButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace kit
