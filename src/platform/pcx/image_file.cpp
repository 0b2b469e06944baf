// Snapshot writers: PNG through libpng's simplified interface (no setjmp), PPM by hand, both into
// memory and then to the disk in one replacing write.
#include "platform/pcx/image_file.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <limits>
#include <string_view>

#include "platform/files/files.h"

namespace kit {
namespace {

// The row length in bytes must fit an int for libpng.
bool ValidImage(int w, int h, const std::uint8_t* rgb) {
  // Dividing the limit instead of multiplying w keeps the check itself from overflowing.
  return rgb != nullptr && w > 0 && h > 0 && w <= std::numeric_limits<int>::max() / 3;
}

bool EndsWithPng(const std::string& path) {
  constexpr std::string_view kSuffix = ".png";
  // A shorter path would put the start of the comparison before the string's first character.
  if (path.size() < kSuffix.size()) return false;
  return std::equal(kSuffix.begin(), kSuffix.end(), path.end() - static_cast<std::ptrdiff_t>(kSuffix.size()),
                    [](char want, char got) { return want == std::tolower(static_cast<unsigned char>(got)); });
}

constexpr const char* kBadImage = "no picture to write";

}  // namespace

std::string WritePng(const std::string& path, int w, int h, const std::uint8_t* rgb) {
  if (!ValidImage(w, h, rgb)) return kBadImage;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  std::string bytes;
  // The first call, given no buffer, only finds the size; the second encodes into the buffer made
  // from it. The stride of w * 3 is positive because the rows run from the top down.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb, w * 3, nullptr) != 0) {
    bytes.resize(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb, w * 3, nullptr) == 0) size = 0;
  }
  // A size of 0 stands for failure of either call, and libpng's own message then gives the reason.
  const std::string problem = size == 0 ? std::string("cannot encode PNG: ") + image.message : "";
  png_image_free(&image);
  if (!problem.empty()) return problem;
  // The second call sets size to the bytes it really wrote, so the string is cut to that.
  bytes.resize(size);
  return WriteFileReplacing(path, bytes);
}

std::string WritePpm(const std::string& path, int w, int h, const std::uint8_t* rgb) {
  if (!ValidImage(w, h, rgb)) return kBadImage;
  std::string bytes = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  // The pixels already have the layout P6 wants. A 320 x 200 picture is 15 header bytes and 192000
  // pixel bytes; the cast comes first so that the product is computed as size_t.
  bytes.append(reinterpret_cast<const char*>(rgb), static_cast<std::size_t>(w) * h * 3);
  return WriteFileReplacing(path, bytes);
}

std::string WriteImage(const std::string& path, int w, int h, const std::uint8_t* rgb) {
  // Only the name decides: "shot.PNG" becomes a PNG, while "shot.jpg" gets PPM data.
  return EndsWithPng(path) ? WritePng(path, w, h, rgb) : WritePpm(path, w, h, rgb);
}

}  // namespace kit
