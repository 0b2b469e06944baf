#pragma once
// Reading the texts the game prints in the kit's 8 x 8 font, by text cell, in whatever colour.
#include <optional>
#include <string_view>

#include "autoplay/screen.h"

namespace zorbles::autoplay {

// Whether text stands in one colour from the cell at (row, column): every pixel of a glyph in the
// text's colour, every other pixel of its cells in some other colour.
bool ShowsText(const Screen& screen, int row, int column, std::string_view text);

// The first row in first..last where text stands at column, if any.
std::optional<int> FindTextRow(const Screen& screen, int column, std::string_view text, int first, int last);

// The digit the cell at (row, column) shows, if it shows one.
std::optional<int> ReadDigit(const Screen& screen, int row, int column);

}  // namespace zorbles::autoplay
