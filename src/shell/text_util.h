#pragma once
#include <string>

namespace zorbles {

std::string TrimText(const std::string& text);
// The text cut or padded with blanks to exactly `width` characters, as a fixed-length text holds it.
std::string FixedText(const std::string& text, std::size_t width);
// The decimal form without its first character: "7" for 7, "5" for -5.
std::string NumText(int value);
// The decimal form with a leading blank for the sign, as numbers are printed: " 7", "-5".
std::string SignedText(int value);

}  // namespace zorbles
