// Reading ZSoft PCX files of 256 colours, tolerant of the odd layouts and short files found in the wild.
#include <algorithm>
#include <cstddef>

#include "platform/pcx/pcx.h"

namespace kit::pcx {
namespace {

constexpr std::size_t kHeaderBytes = 128;
constexpr std::size_t kPaletteBlockBytes = 1 + 768;  // the 0x0C marker, then 256 r,g,b triples
constexpr std::uint8_t kPaletteMarker = 0x0C;
constexpr std::uint8_t kManufacturerZSoft = 10;
constexpr std::uint8_t kVersionWithPalette = 5;
constexpr std::uint8_t kRunFlag = 0xC0;
constexpr std::uint8_t kRunLengthMask = 0x3F;

struct Layout {
  int width = 0;
  int height = 0;
  std::size_t bytesPerLine = 0;  // every scan line's length in the body, pixels plus padding
  bool rle = true;
  bool mayClosePalette = false;  // only version 5 ends with a 256-colour palette
};

int ReadWord(std::span<const std::uint8_t> file, std::size_t at) { return file[at] | (file[at + 1] << 8); }

std::optional<Layout> ReadHeader(std::span<const std::uint8_t> file) {
  if (file.size() < kHeaderBytes) return std::nullopt;
  const std::uint8_t encoding = file[2];
  if (file[0] != kManufacturerZSoft || encoding > 1 || file[3] != 8 || file[65] != 1) return std::nullopt;
  const int xMin = ReadWord(file, 4);
  const int yMin = ReadWord(file, 6);
  const int xMax = ReadWord(file, 8);
  const int yMax = ReadWord(file, 10);
  if (xMax < xMin || yMax < yMin) return std::nullopt;
  return Layout{xMax - xMin + 1, yMax - yMin + 1, static_cast<std::size_t>(ReadWord(file, 66)), encoding == 1,
                file[1] == kVersionWithPalette};
}

bool HasClosingPalette(std::span<const std::uint8_t> file, const Layout& layout) {
  return layout.mayClosePalette && file.size() >= kHeaderBytes + kPaletteBlockBytes &&
         file[file.size() - kPaletteBlockBytes] == kPaletteMarker;
}

Palette ReadPalette(std::span<const std::uint8_t> block) {
  Palette palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint8_t>(block[i] / 4);
  return palette;
}

// Scan lines are one stream of bytesPerLine bytes each; a run may carry on into the next line.
// Only the first `width` bytes of a line are pixels, and only those within the kept columns are stored.
void DecodeRle(std::span<const std::uint8_t> body, std::size_t bytesPerLine, Picture& picture) {
  const auto keptColumns = static_cast<std::size_t>(picture.width);
  std::size_t in = 0;
  std::size_t pending = 0;
  std::uint8_t value = 0;
  for (int row = 0; row < picture.height; ++row) {
    std::uint8_t* line = picture.pixels.data() + static_cast<std::size_t>(row) * picture.width;
    std::size_t column = 0;
    while (column < bytesPerLine) {
      if (pending == 0) {
        if (in >= body.size()) return;
        const std::uint8_t code = body[in++];
        if ((code & kRunFlag) == kRunFlag) {
          if (in >= body.size()) return;
          pending = code & kRunLengthMask;
          value = body[in++];
        } else {
          pending = 1;
          value = code;
        }
        continue;
      }
      const std::size_t count = std::min(pending, bytesPerLine - column);
      if (column < keptColumns) std::fill(line + column, line + std::min(column + count, keptColumns), value);
      column += count;
      pending -= count;
    }
  }
}

void DecodeRaw(std::span<const std::uint8_t> body, std::size_t bytesPerLine, Picture& picture) {
  const std::size_t keptColumns = std::min(static_cast<std::size_t>(picture.width), bytesPerLine);
  for (int row = 0; row < picture.height; ++row) {
    const std::size_t start = static_cast<std::size_t>(row) * bytesPerLine;
    if (start >= body.size()) return;
    const std::size_t count = std::min(keptColumns, body.size() - start);
    std::copy_n(body.begin() + static_cast<std::ptrdiff_t>(start), count,
                picture.pixels.begin() + static_cast<std::ptrdiff_t>(row) * picture.width);
  }
}

}  // namespace

Decoded Decode(std::span<const std::uint8_t> file) {
  const std::optional<Layout> layout = ReadHeader(file);
  if (!layout) return {};
  Decoded decoded{DecodeStatus::kOk, {}};
  Picture& picture = decoded.picture;
  picture.width = std::min(layout->width, kMaxSide);
  picture.height = std::min(layout->height, kMaxSide);
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);

  std::span<const std::uint8_t> body = file.subspan(kHeaderBytes);
  if (HasClosingPalette(file, *layout)) {
    picture.palette = ReadPalette(file.last(kPaletteBlockBytes - 1));
    // A short body must not take the palette for pixels.
    body = body.first(body.size() - kPaletteBlockBytes);
  }
  if (layout->rle) {
    DecodeRle(body, layout->bytesPerLine, picture);
  } else {
    DecodeRaw(body, layout->bytesPerLine, picture);
  }
  return decoded;
}

}  // namespace kit::pcx
