#pragma once
// Putting the picture prepared on the hidden page onto the active page with one of four wipes.
// Delays are Stall units, read as unsigned 16-bit numbers; 0 pauses not at all.
#include <cstdint>

namespace zorbles {

// Clears the active page, then copies the hidden page onto it with a random wipe (at once when
// speed is 0).
void RevealHiddenPage();
void RevealInstant(std::uint16_t delay);
void RevealRaggedBands(std::uint16_t delay);
void RevealUpward(std::uint16_t delay);
void RevealFromCentre(std::uint16_t delay);
void RevealInterlaced(std::uint16_t delay);

}  // namespace zorbles
