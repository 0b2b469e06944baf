#include "common/random.h"

#include <cmath>
#include <cstdlib>

namespace zorbles {
namespace {

// A 32-bit xorshift: small, fast and the same on every machine, so a seed replays a run.
std::uint32_t state = 0x2545F491u;

std::uint32_t Next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

}  // namespace

void SeedRandom(std::uint32_t seed) {
  state = seed ^ 0x9E3779B9u;
  if (state == 0) state = 0x2545F491u;
  for (int i = 0; i < 4; ++i) Next();
}

float RandomFraction() { return static_cast<float>(Next() >> 8) / 16777216.0f; }

std::int16_t RandomBetweenFor(float fraction, std::int16_t lo, std::int16_t hi) {
  const std::int32_t span = std::int32_t{hi} - lo + 1;
  const auto k = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(fraction) * 32767.0));
  const std::int32_t magnitude = std::abs(span);
  const std::int32_t offset = magnitude == 0 ? 0 : k % magnitude;
  return static_cast<std::int16_t>(lo + offset);
}

std::int16_t RandomBetween(std::int16_t lo, std::int16_t hi) { return RandomBetweenFor(RandomFraction(), lo, hi); }

}  // namespace zorbles
