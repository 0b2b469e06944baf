/*
 * Copies colour registers between caller buffers and the shared palette, three bytes per register.
 * Both block calls trim their range through RegisterRange, so registers outside 0 to 255 are
 * skipped, and writes then announce a display change.
 */
#include <algorithm>
#include <cstdint>

#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"

namespace kit {
namespace {

// The registers [start, start + count) that exist; an empty range when none do.
std::pair<int, int> RegisterRange(int start, int count) {
  // Start -2 with count 5 gives {0, 3}. The sum is taken in 64 bits so that a huge count cannot
  // overflow.
  const int first = std::clamp(start, 0, 256);
  const auto end = std::int64_t{start} + std::max(count, 0);
  return {first, static_cast<int>(std::clamp<std::int64_t>(end, first, 256))};
}

}  // namespace

void ReadPalette(int start, int count, std::uint8_t* buffer) {
  Boundary();
  if (!buffer) return;
  const auto [first, last] = RegisterRange(start, count);
  if (first >= last) return;
  const Palette& palette = Kit().palette;
  std::copy(palette.begin() + first * 3, palette.begin() + last * 3, buffer + (std::int64_t{first} - start) * 3);
}

void WritePalette(int start, int count, const std::uint8_t* buffer) {
  Boundary();
  if (!buffer) return;
  const auto [first, last] = RegisterRange(start, count);
  if (first >= last) return;
  Palette& palette = Kit().palette;
  // The buffer's first triple belongs to register start, even a missing one: start -2 skips 6
  // bytes.
  const std::uint8_t* from = buffer + (std::int64_t{first} - start) * 3;
  // Masking wraps instead of clamping, so 64 is stored as 0.
  for (int i = first * 3; i < last * 3; ++i) palette[i] = *from++ & 63;
  Kit().DisplayChanged();
}

void SetPaletteEntry(int index, int red, int green, int blue) {
  Boundary();
  if (index < 0 || index > 255) return;
  Palette& palette = Kit().palette;
  palette[index * 3] = static_cast<std::uint8_t>(red & 63);
  palette[index * 3 + 1] = static_cast<std::uint8_t>(green & 63);
  palette[index * 3 + 2] = static_cast<std::uint8_t>(blue & 63);
  Kit().DisplayChanged();
}

}  // namespace kit
