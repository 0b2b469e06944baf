#pragma once
// Snapshots of the screen as picture files for people and for tests to look at. Each is made in
// memory and written beside its target, then renamed over it, so a snapshot is whole or absent.
#include <cstdint>
#include <string>

namespace kit {

// `rgb` holds w * h pixels of r,g,b bytes, row by row from the top. Each returns "" when the file
// was written, else the reason (a size that is not positive, a folder that cannot take it); none
// throws.
std::string WritePng(const std::string& path, int w, int h, const std::uint8_t* rgb);
std::string WritePpm(const std::string& path, int w, int h, const std::uint8_t* rgb);  // binary P6

// PNG when the path ends in ".png" (any case), otherwise PPM.
std::string WriteImage(const std::string& path, int w, int h, const std::uint8_t* rgb);

}  // namespace kit
