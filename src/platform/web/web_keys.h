#pragma once
// The browser's keys in the terms of a PC keyboard.
#include <optional>

namespace kit {

struct TypedKey {
  int character = 0;  // 0 for an extended key
  int scan = 0;       // 0 for a typed character
};

struct DomKey {
  const char* key = nullptr;  // KeyboardEvent.key: "a", "F5", "Enter", "ArrowUp", ...
  bool ctrl = false, alt = false, meta = false;
};

// The key the program sees, or none: then the browser or the page keeps the key for itself
// (F11, F12, Alt+Enter, shortcuts with Ctrl, Alt or Meta, keys a PC keyboard did not have).
std::optional<TypedKey> KeyFromDom(const DomKey& key);

}  // namespace kit
