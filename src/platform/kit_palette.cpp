/*
 * Copies colour registers between the caller's buffer and the kit's palette, three bytes to a
 * register in the order red, green, blue. Registers outside 0..255 are skipped, and both writers
 * keep the low six bits of a value before they report the display changed.
 */
#include <algorithm>

#include "platform/kit.h"
#include "platform/kit_state.h"
#include "platform/platform.h"

namespace kit {
namespace {

// The registers [start, start + count) that exist; an empty range when none do.
std::pair<int, int> RegisterRange(int start, int count) {
  // `first` is also the lower bound of `last`, so the range never runs backwards: start -10 with
  // count 4 gives 0, 0.
  const int first = std::clamp(start, 0, 256);
  const int last = std::clamp(start + std::max(count, 0), first, 256);
  return {first, last};
}

}  // namespace

void ReadPalette(int start, int count, std::uint8_t* buffer) {
  Boundary();
  if (!buffer) return;
  const auto [first, last] = RegisterRange(start, count);
  const Palette& palette = Kit().palette;
  // The buffer stays aligned to `start`: from -2 with count 4, registers 0 and 1 land at byte 6.
  std::copy(palette.begin() + first * 3, palette.begin() + last * 3, buffer + (first - start) * 3);
}

void WritePalette(int start, int count, const std::uint8_t* buffer) {
  Boundary();
  if (!buffer) return;
  const auto [first, last] = RegisterRange(start, count);
  Palette& palette = Kit().palette;
  for (int i = first * 3; i < last * 3; ++i) palette[i] = buffer[i - start * 3] & 63;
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
