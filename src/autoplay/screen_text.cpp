/*
 * Recognises printed text by comparing screen pixels with the font's bitmaps. ShowsText takes the
 * colour from a single pixel, then needs each cell to match in it exactly. FindTextRow and
 * ReadDigit repeat that test over rows or digits and keep the first match.
 */
#include "autoplay/screen_text.h"

#include "platform/kit/font_cp437.h"

namespace zorbles::autoplay {
namespace {

// The top bit of a glyph's row byte is its leftmost pixel.
bool GlyphBit(unsigned char c, int row, int column) {
  return (kit::kFontCp437[c * kit::kGlyphSize + row] & (0x80 >> column)) != 0;
}

bool CellShows(const Screen& screen, int row, int column, unsigned char c, Rgb colour) {
  for (int y = 0; y < kit::kGlyphSize; ++y)
    for (int x = 0; x < kit::kGlyphSize; ++x)
      if ((screen.At(column * 8 + x, row * 8 + y) == colour) != GlyphBit(c, y, x)) return false;
  return true;
}

// The text's colour: the pixel under the first set bit of its first glyph that has one.
std::optional<Rgb> TextColour(const Screen& screen, int row, int column, std::string_view text) {
  // Leading blanks have no set bits, so the pixel may come from a later cell.
  for (std::size_t i = 0; i < text.size(); ++i)
    for (int y = 0; y < kit::kGlyphSize; ++y)
      for (int x = 0; x < kit::kGlyphSize; ++x)
        if (GlyphBit(static_cast<unsigned char>(text[i]), y, x))
          return screen.At((column + static_cast<int>(i)) * 8 + x, row * 8 + y);
  return std::nullopt;
}

}  // namespace

bool ShowsText(const Screen& screen, int row, int column, std::string_view text) {
  const std::optional<Rgb> colour = TextColour(screen, row, column, text);
  // Empty or all-blank text yields no colour and so never counts as shown.
  if (!colour) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!CellShows(screen, row, column + static_cast<int>(i), static_cast<unsigned char>(text[i]), *colour))
      return false;
  return true;
}

std::optional<int> FindTextRow(const Screen& screen, int column, std::string_view text, int first, int last) {
  for (int row = first; row <= last; ++row)
    if (ShowsText(screen, row, column, text)) return row;
  return std::nullopt;
}

std::optional<int> ReadDigit(const Screen& screen, int row, int column) {
  // The 0 after the digit ends the string, since string_view finds its length by it.
  for (int digit = 0; digit <= 9; ++digit)
    if (const char text[] = {static_cast<char>('0' + digit), 0}; ShowsText(screen, row, column, text)) return digit;
  return std::nullopt;
}

}  // namespace zorbles::autoplay
