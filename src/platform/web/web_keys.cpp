#include "platform/web/web_keys.h"

#include <cstring>

namespace kit {
namespace {

struct NamedKey {
  const char* name;
  TypedKey key;
};

// Keys with a name rather than a character. The keypad sends these names too while Num Lock is off.
constexpr NamedKey kNamedKeys[] = {
    {"Escape", {27, 1}},   {"Backspace", {8, 14}}, {"Tab", {9, 15}},      {"Enter", {13, 28}},
    {"F1", {0, 59}},       {"F2", {0, 60}},        {"F3", {0, 61}},       {"F4", {0, 62}},
    {"F5", {0, 63}},       {"F6", {0, 64}},        {"F7", {0, 65}},       {"F8", {0, 66}},
    {"F9", {0, 67}},       {"F10", {0, 68}},       {"Home", {0, 71}},     {"ArrowUp", {0, 72}},
    {"PageUp", {0, 73}},   {"ArrowLeft", {0, 75}}, {"ArrowRight", {0, 77}}, {"End", {0, 79}},
    {"ArrowDown", {0, 80}}, {"PageDown", {0, 81}}, {"Insert", {0, 82}},   {"Delete", {0, 83}},
};

}  // namespace

std::optional<TypedKey> KeyFromDom(const DomKey& key) {
  if (!key.key) return std::nullopt;
  // Alt+Enter is the page's full screen key.
  if (key.alt && std::strcmp(key.key, "Enter") == 0) return std::nullopt;
  for (const NamedKey& named : kNamedKeys)
    if (std::strcmp(key.key, named.name) == 0) return named.key;
  const char c = key.key[0];
  const bool oneCharacter = c != 0 && key.key[1] == 0;
  if (oneCharacter && c >= ' ' && c <= '~' && !key.ctrl && !key.alt && !key.meta) return TypedKey{c, 0};
  return std::nullopt;
}

}  // namespace kit
