#pragma once
// ZSoft PCX pictures: the decoder behind ShowPcx and the encoder behind the artwork tool.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/kit/page.h"

namespace kit::pcx {

// The most columns and rows a decoded picture keeps, so that no header can make us allocate much.
inline constexpr int kMaxSide = 1024;
// The largest file a valid picture of at most kMaxSide x kMaxSide can be: the header, every byte of
// every line (with its padding byte) as a run of one, and the closing palette. Larger files are
// refused before they are read.
inline constexpr std::size_t kMaxFileBytes = 128 + 2 * std::size_t{kMaxSide + 1} * kMaxSide + 1 + 768;

struct Picture {
  int width = 0;   // the file's width, at most kMaxSide (columns beyond are dropped)
  int height = 0;  // the file's height, at most kMaxSide (rows beyond are dropped)
  std::vector<std::uint8_t> pixels;  // width * height colour indices, row by row
  // The closing 768-byte palette of a version-5 file, already divided by 4 (0..63); absent when
  // the file has none or it is short.
  std::optional<Palette> palette;
};

enum class DecodeStatus { kOk, kNotPcx256 };

struct Decoded {
  DecodeStatus status = DecodeStatus::kNotPcx256;
  Picture picture;
};

// Accepts 8-bit, one-plane files, RLE or uncompressed; anything else is kNotPcx256.
// Never reads outside `file`; a truncated body decodes as far as it goes, the rest stays 0.
Decoded Decode(std::span<const std::uint8_t> file);

// A version-5, 8-bit, one-plane, RLE file with its palette (components 0..63, written times 4;
// larger ones are written as 63). Empty when width or height is outside 1..kMaxSide, so that
// everything written here reads back whole.
std::vector<std::uint8_t> Encode(const std::uint8_t* pixels, int width, int height, const Palette& palette);

}  // namespace kit::pcx
