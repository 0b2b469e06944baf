// The daily challenge's seed: drawn unpredictably, named by its UTC day.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace zorbles::hall {

// From the operating system's cryptographic source, so no one can know a day's seed before it.
std::uint32_t DrawSeed();

// YYYY-MM-DD of `when` in UTC.
std::string UtcDay(std::chrono::system_clock::time_point when);

}  // namespace zorbles::hall
