/*
 * Draws a 32-bit seed from OpenSSL's random source and writes a time's UTC day as text.
 */
#include "hall/server/day_seed.h"

#include <openssl/rand.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace zorbles::hall {

std::uint32_t DrawSeed() {
  std::array<unsigned char, 4> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw std::runtime_error("the random source gave no seed");
  }
  std::uint32_t seed = 0;
  // The first byte ends up highest: 1, 2, 3, 4 give 0x01020304.
  for (unsigned char byte : bytes) seed = (seed << 8) | byte;
  return seed;
}

std::string UtcDay(std::chrono::system_clock::time_point when) {
  // floor rounds towards the past, so times before 1970 also keep their own day.
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(when)};
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text.data();
}

}  // namespace zorbles::hall
