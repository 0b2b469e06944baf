// Any bytes given to the PCX reader: no crash, no reads outside the input, and a consistent picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/pcx/pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kit::pcx::Decoded decoded = kit::pcx::Decode({data, size});
  const kit::pcx::Picture& picture = decoded.picture;
  if (decoded.status != kit::pcx::DecodeStatus::kOk) {
    if (!picture.pixels.empty() || picture.palette) std::abort();
    return 0;
  }
  if (picture.width < 1 || picture.width > kit::pcx::kMaxSide) std::abort();
  if (picture.height < 1 || picture.height > kit::pcx::kMaxSide) std::abort();
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) std::abort();
  if (picture.palette) {
    for (const std::uint8_t component : *picture.palette) {
      if (component > 63) std::abort();
    }
  }
  return 0;
}
