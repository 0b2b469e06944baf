#pragma once
// Snapshots of the screen as picture files for people and for tests to look at.
#include <cstdint>
#include <string>

namespace kit {

// `rgb` holds w * h pixels of r,g,b bytes, row by row from the top. Each returns false when the
// size is not positive or the file cannot be written; none throws.
bool WritePng(const std::string& path, int w, int h, const std::uint8_t* rgb);
bool WritePpm(const std::string& path, int w, int h, const std::uint8_t* rgb);  // binary P6

// PNG when the path ends in ".png" (any case), otherwise PPM.
bool WriteImage(const std::string& path, int w, int h, const std::uint8_t* rgb);

}  // namespace kit
