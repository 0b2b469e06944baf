#pragma once
// A hash of what the player sees (the visual page, the colours, the pan), for the journal's checks.
#include <cstdint>
#include <string>

namespace kit::journal {

std::uint32_t ScreenHash();
// As the trace shows it: eight hexadecimal digits.
std::string HashText(std::uint32_t hash);

}  // namespace kit::journal
