#pragma once
// The game's one random source: fractions in [0, 1), and integers in a range made from them.
#include <cstdint>

namespace zorbles {

void SeedRandom(std::uint32_t seed);
float RandomFraction();
// lo..hi when hi >= lo; lo..2*lo-hi-2 when hi < lo - 1. Never called with hi = lo - 1.
std::int16_t RandomBetween(std::int16_t lo, std::int16_t hi);
// The integer a given fraction turns into, for RandomBetween.
std::int16_t RandomBetweenFor(float fraction, std::int16_t lo, std::int16_t hi);

}  // namespace zorbles
