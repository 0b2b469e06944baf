#pragma once
// The key buffer, read one key at a time without waiting.
#include <string>

namespace kit {

// "" when empty, one character, or "\0" followed by the scan code of an extended key.
std::string InKey();

inline constexpr int kScanF1 = 59;   // F1..F10 are 59..68
inline constexpr int kScanUp = 72;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanDown = 80;

}  // namespace kit
