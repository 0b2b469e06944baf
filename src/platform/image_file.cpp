// Snapshot writers: PNG through libpng's simplified interface (no setjmp), PPM by hand.
#include "platform/image_file.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <memory>
#include <string_view>

namespace kit {
namespace {

// The row length in bytes must fit an int for libpng.
bool ValidImage(int w, int h, const std::uint8_t* rgb) {
  return rgb != nullptr && w > 0 && h > 0 && w <= std::numeric_limits<int>::max() / 3;
}

bool EndsWithPng(const std::string& path) {
  constexpr std::string_view kSuffix = ".png";
  if (path.size() < kSuffix.size()) return false;
  // The size check above keeps the start of this range inside the path. Only the path's characters
  // are lowered, so kSuffix has to stay in lower case; "shot.PNG" matches.
  return std::equal(kSuffix.begin(), kSuffix.end(), path.end() - static_cast<std::ptrdiff_t>(kSuffix.size()),
                    [](char want, char got) { return want == std::tolower(static_cast<unsigned char>(got)); });
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool WritePng(const std::string& path, int w, int h, const std::uint8_t* rgb) {
  if (!ValidImage(w, h, rgb)) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGB;
  // The stride is in bytes and positive, which tells libpng that the top row comes first.
  // ValidImage has made sure that w * 3 fits an int.
  const int written = png_image_write_to_file(&image, path.c_str(), 0, rgb, w * 3, nullptr);
  png_image_free(&image);
  return written != 0;
}

bool WritePpm(const std::string& path, int w, int h, const std::uint8_t* rgb) {
  if (!ValidImage(w, h, rgb)) return false;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  const std::size_t bytes = static_cast<std::size_t>(w) * h * 3;
  // A failed header skips the pixels. The cast of w above makes the whole product a size_t, so it
  // is not computed in int.
  const bool wrote = std::fprintf(file.get(), "P6\n%d %d\n255\n", w, h) > 0 &&
                     std::fwrite(rgb, 1, bytes, file.get()) == bytes;
  // release() keeps the deleter from closing the file a second time. fclose stands first so that
  // it runs even after a failed write, and its result counts because buffered bytes may fail only
  // then.
  return std::fclose(file.release()) == 0 && wrote;
}

bool WriteImage(const std::string& path, int w, int h, const std::uint8_t* rgb) {
  return EndsWithPng(path) ? WritePng(path, w, h, rgb) : WritePpm(path, w, h, rgb);
}

}  // namespace kit
