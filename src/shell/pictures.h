#pragma once
// Pictures shown through the hidden page, the start-up logo, and the plain wait by the clock.
#include <cstdint>
#include <string>

namespace zorbles {

std::int16_t ShowPicture(const std::string& file);
std::int16_t ShowLogo();
void WaitSeconds(double seconds);

}  // namespace zorbles
