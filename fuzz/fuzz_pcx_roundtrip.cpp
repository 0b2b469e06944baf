// Any small picture written by the PCX writer reads back unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/pcx/pcx.h"

// Input: width byte, height byte, then pixel and palette bytes; a short input is padded with zeros.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int width = data[0] % 64 + 1;
  const int height = data[1] % 64 + 1;
  const std::size_t area = static_cast<std::size_t>(width) * height;
  std::vector<std::uint8_t> rest(data + 2, data + size);
  rest.resize(std::max(rest.size(), kit::Palette{}.size() + area), 0);

  const std::vector<std::uint8_t> pixels(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(area));
  kit::Palette palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint8_t>(rest[area + i] & 63);

  const kit::pcx::Decoded decoded = kit::pcx::Decode(kit::pcx::Encode(pixels.data(), width, height, palette));
  const kit::pcx::Picture& picture = decoded.picture;
  if (decoded.status != kit::pcx::DecodeStatus::kOk || picture.width != width || picture.height != height ||
      picture.pixels != pixels || picture.palette != palette) {
    std::abort();
  }
  return 0;
}
