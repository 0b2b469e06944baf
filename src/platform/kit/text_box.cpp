/*
 * Builds a framed box as one string, so the whole box reaches TextPrint, and its flush, in a
 * single call.
 */
#include "platform/kit/text_screen.h"

#include <string>
#include <vector>

namespace kit {
namespace {

std::string Repeat(const char* piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace

void TextBox(int rows, int columns, const std::vector<std::string>& lines) {
  if (rows < 2 || columns < 2) return;
  const int width = columns - 2;
  std::string out = "\u2554" + Repeat("\u2550", width) + "\u2557\n";
  for (int r = 0; r < rows - 2; ++r) {
    std::string text = r < static_cast<int>(lines.size()) ? lines[r] : std::string{};
    // Pads or cuts to `width` bytes: with 10 columns, 8 lie between the borders.
    text.resize(static_cast<std::size_t>(width), ' ');
    out += "\u2551" + text + "\u2551\n";
  }
  out += "\u255a" + Repeat("\u2550", width) + "\u255d\n";
  TextPrint(out);
}

}  // namespace kit
