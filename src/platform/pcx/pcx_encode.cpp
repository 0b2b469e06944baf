// Writing 256-colour PCX files in the layout every reader of the format understands.
#include <algorithm>
#include <cstddef>

#include "platform/pcx/pcx.h"

namespace kit::pcx {
namespace {

constexpr std::size_t kHeaderBytes = 128;
constexpr std::uint8_t kPaletteMarker = 0x0C;
constexpr std::uint8_t kRunFlag = 0xC0;
constexpr std::size_t kLongestRun = 63;
constexpr int kDotsPerInch = 72;
constexpr std::size_t kHeaderPaletteBytes = 48;  // the 16-colour palette older readers look at

void PutWord(std::vector<std::uint8_t>& file, std::size_t at, int value) {
  file[at] = static_cast<std::uint8_t>(value & 0xFF);
  file[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

std::uint8_t ToFileComponent(std::uint8_t component) { return static_cast<std::uint8_t>(std::min<int>(component, 63) * 4); }

void WriteHeader(std::vector<std::uint8_t>& file, int width, int height, int bytesPerLine, const Palette& palette) {
  file[0] = 10;  // ZSoft
  file[1] = 5;   // version with a closing 256-colour palette
  file[2] = 1;   // RLE
  file[3] = 8;   // bits per pixel
  PutWord(file, 8, width - 1);
  PutWord(file, 10, height - 1);
  PutWord(file, 12, kDotsPerInch);
  PutWord(file, 14, kDotsPerInch);
  for (std::size_t i = 0; i < kHeaderPaletteBytes; ++i) file[16 + i] = ToFileComponent(palette[i]);
  file[65] = 1;  // planes
  PutWord(file, 66, bytesPerLine);
  PutWord(file, 68, 1);  // colour palette
  PutWord(file, 70, width);
  PutWord(file, 72, height);
}

// Runs stop at the end of the line so that readers decoding line by line are not thrown off.
void AppendLine(const std::vector<std::uint8_t>& line, std::vector<std::uint8_t>& file) {
  for (std::size_t at = 0; at < line.size();) {
    const std::uint8_t value = line[at];
    std::size_t run = 1;
    while (at + run < line.size() && run < kLongestRun && line[at + run] == value) ++run;
    // A lone byte that looks like a run code must be written as a run of one.
    if (run > 1 || (value & kRunFlag) == kRunFlag) file.push_back(static_cast<std::uint8_t>(kRunFlag | run));
    file.push_back(value);
    at += run;
  }
}

}  // namespace

std::vector<std::uint8_t> Encode(const std::uint8_t* pixels, int width, int height, const Palette& palette) {
  if (pixels == nullptr || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return {};
  const int bytesPerLine = width + (width % 2);
  std::vector<std::uint8_t> file(kHeaderBytes, 0);
  file.reserve(kHeaderBytes + 2 * static_cast<std::size_t>(bytesPerLine) * height + 1 + palette.size());
  WriteHeader(file, width, height, bytesPerLine, palette);

  std::vector<std::uint8_t> line(bytesPerLine, 0);  // the padding byte of an odd width stays 0
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* source = pixels + static_cast<std::size_t>(row) * width;
    std::copy_n(source, width, line.begin());
    AppendLine(line, file);
  }

  file.push_back(kPaletteMarker);
  for (const std::uint8_t component : palette) file.push_back(ToFileComponent(component));
  return file;
}

}  // namespace kit::pcx
