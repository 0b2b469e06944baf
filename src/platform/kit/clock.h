#pragma once
// Time of day and calendar as the program reads them.
#include <cstdint>
#include <string>

namespace kit {

inline constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

// Seconds since midnight, at the resolution of one clock tick; wraps at midnight.
double SecondsSinceMidnight();
std::string DateText();  // "MM-DD-YYYY"
std::string TimeText();  // "HH:MM:SS"

}  // namespace kit
