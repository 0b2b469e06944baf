#pragma once
// Pictures shown through the hidden page, the start-up logo, a short beep and the plain wait by the
// clock.
#include <cstdint>
#include <string>

namespace zorbles {

std::int16_t ShowPicture(const std::string& file);
std::int16_t ShowLogo();
// When sound is on: the tone, a moment of silence, and the wait until both have played.
void Beep(double frequency, double ticks);
void WaitSeconds(double seconds);

}  // namespace zorbles
