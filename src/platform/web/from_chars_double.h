#pragma once
// The libc++ of emscripten 3.1.6 (LLVM 14) has std::from_chars for integers only; the game reads
// decimal numbers with the one for double as well. This gives the web build that one, with the
// standard's rules: no leading blank or '+', no hexadecimal, the value untouched on an error.
// Force-included into every file of the web build; native builds use their library's own.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  if (digits == last || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.' ||
                          std::isalpha(static_cast<unsigned char>(*digits))))
    return {first, errc::invalid_argument};
  string text(first, last);  // strtod needs the end marked
  const std::size_t skip = static_cast<std::size_t>(digits - first);
  if (text.size() > skip + 1 && text[skip] == '0' && (text[skip + 1] == 'x' || text[skip + 1] == 'X'))
    text.resize(skip + 1);  // "0x1p3" reads as 0 followed by "x1p3"
  char* end = nullptr;
  const int savedErrno = errno;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  const bool outOfRange = errno == ERANGE;
  errno = savedErrno;
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (outOfRange) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc{}};
}

}  // namespace std
