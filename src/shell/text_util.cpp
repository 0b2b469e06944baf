/*
 * Trims, pads and formats text; only blanks count as space, so tabs and line ends survive
 * TrimText.
 */
#include "shell/text_util.h"

namespace zorbles {

std::string TrimText(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string FixedText(const std::string& text, std::size_t width) {
  std::string fixed = text.substr(0, width);
  fixed.resize(width, ' ');
  return fixed;
}

std::string SignedText(int value) { return value < 0 ? std::to_string(value) : " " + std::to_string(value); }

// SignedText puts a blank or a minus first, so dropping one character leaves the digits whole.
std::string NumText(int value) { return SignedText(value).substr(1); }

}  // namespace zorbles
