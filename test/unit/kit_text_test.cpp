// The built-in font and text drawing of the kit.
#include <bit>
#include <climits>
#include <cstdint>
#include <sstream>
#include <string>

#include "kit_fixture.h"
#include "platform/kit/font_cp437.h"
#include "platform/kit/kit.h"

namespace kit {
namespace {

using fixtures::KitFixture;

// A glyph is kGlyphSize bytes, one for each row from the top, with the leftmost pixel in bit 7.
// Row 2 of 'A' is byte 65 * 8 + 2 = 522, which is 0xc6.
std::uint8_t GlyphRow(int code, int row) { return kFontCp437[static_cast<std::size_t>(code * kGlyphSize + row)]; }

// Gives the number of pixels a glyph inks. Compared with Count over the page, it reveals ink
// outside the expected cells.
int SetBits(int code) {
  int n = 0;
  for (int row = 0; row < kGlyphSize; ++row) n += std::popcount(GlyphRow(code, row));
  return n;
}

TEST(FontTest, IsCodePage437) {
  const std::uint8_t letterA[kGlyphSize] = {0x38, 0x6c, 0xc6, 0xfe, 0xc6, 0xc6, 0xc6, 0x00};
  for (int row = 0; row < kGlyphSize; ++row) {
    EXPECT_EQ(GlyphRow('A', row), letterA[row]) << "'A' row " << row;
    EXPECT_EQ(GlyphRow(219, row), 0xFF) << "full block row " << row;
    EXPECT_EQ(GlyphRow(196, row), row == 4 ? 0xFF : 0x00) << "horizontal line row " << row;
    EXPECT_EQ(GlyphRow(179, row), 0x18) << "vertical line row " << row;
    // This glyph is not symmetric, so it fixes the bit order: the low four bits are the right
    // half.
    EXPECT_EQ(GlyphRow(222, row), 0x0F) << "right half block row " << row;
    EXPECT_EQ(GlyphRow(' ', row), 0x00) << "space row " << row;
  }
}

class TextTest : public KitFixture {
 protected:
  // The glyph's set bits are `ink` in the cell, the other pixels `paper`.
  static void ExpectGlyph(int code, int row, int column, std::uint8_t ink, std::uint8_t paper) {
    // Row and column are text cells: cell (2, 3) covers x 24 to 31 and y 16 to 23. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    for (int gy = 0; gy < kGlyphSize; ++gy)
      for (int gx = 0; gx < kGlyphSize; ++gx) {
        const bool set = (GlyphRow(code, gy) & (0x80 >> gx)) != 0;
        ASSERT_EQ(At(column * 8 + gx, row * 8 + gy), set ? ink : paper)
            << "glyph " << code << " pixel " << gx << "," << gy;
      }
  }
};

TEST_F(TextTest, GlyphsAreDrawnInTheCurrentColourOverWhatWasThere) {
  PageNo(0).fill(9);
  SetColor(15);
  SetTextCell(2, 3);
  // The byte 0xDB is glyph 219, the full block, which inks all 64 pixels of its cell.
  DrawText("A\xDB", 2);
  ExpectGlyph('A', 2, 3, 15, 9);
  ExpectGlyph(219, 2, 4, 15, 9);
  EXPECT_EQ(Count(15), 8 * 8 + SetBits('A'));
}

TEST_F(TextTest, CountChoosesHowManyCharactersAreDrawnAndTheCellMovesPastThem) {
  struct Case {
    int count;
    std::string drawn;
  };
  // The count is limited to the length of the text, and a negative one acts as 0.
  const Case cases[] = {{3, "ABC"}, {1, "A"}, {5, "ABCDE"}, {99, "ABCDE"}, {INT_MAX, "ABCDE"}, {0, ""}, {-4, ""}};
  for (const Case& c : cases) {
    PageNo(0).fill(0);
    SetColor(1);
    SetTextCell(5, 10);
    DrawText("ABCDE", c.count);
    for (int i = 0; i < 6; ++i) {
      if (i < static_cast<int>(c.drawn.size())) {
        ExpectGlyph(c.drawn[static_cast<std::size_t>(i)], 5, 10 + i, 1, 0);
      } else {
        // A space has no set bits, so this demands an empty cell. Six cells are checked for five
        // letters to catch a character too many.
        ExpectGlyph(' ', 5, 10 + i, 1, 0);
      }
    }
    EXPECT_EQ(Kit().textRow, 5);
    EXPECT_EQ(Kit().textColumn, 10 + static_cast<int>(c.drawn.size())) << "count " << c.count;
  }
}

TEST_F(TextTest, FollowingTextContinuesInTheNextCell) {
  SetColor(2);
  SetTextCell(0, 0);
  DrawText("A", 1);
  DrawText("A", 1);
  ExpectGlyph('A', 0, 0, 2, 0);
  ExpectGlyph('A', 0, 1, 2, 0);
}

TEST_F(TextTest, TextIsCutToThePageButNotToTheClip) {
  // The clip covers only the first cell, far from the text below, so any letter that appears has
  // ignored it.
  SetClip(0, 7, 0, 7);
  SetColor(4);
  SetTextCell(24, 38);  // the last row; "ABC" runs past column 39
  DrawText("ABC", 3);
  ExpectGlyph('A', 24, 38, 4, 0);
  ExpectGlyph('B', 24, 39, 4, 0);
  // 'C' would start at x = 320, which in a row by row page is the left edge of the next line. The
  // count would show such a wrap.
  EXPECT_EQ(Count(4), SetBits('A') + SetBits('B'));

  PageNo(0).fill(0);
  SetTextCell(3, -1);
  DrawText("AB", 2);
  ExpectGlyph('B', 3, 0, 4, 0);
  EXPECT_EQ(Count(4), SetBits('B'));
}

TEST_F(TextTest, TextFarOffThePageDrawsNothing) {
  SetColor(4);
  // The first four cells lie just past each edge or far beyond it. For the extreme values, column
  // * 8 does not fit an int, so they must be rejected before such a product is formed.
  for (const auto& [row, column] : {std::pair{25, 0}, {-1, 0}, {0, 40}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}}) {
    SetTextCell(row, column);
    DrawText(std::string(300, '\xDB'), 300);
  }
  EXPECT_EQ(Count(0), kPageBytes);
  // The cell moves on by all 300 characters even though none was visible; this is the result of
  // the last case.
  EXPECT_EQ(Kit().textColumn, INT_MIN + 300);
}

TEST_F(TextTest, EachCallIsTracedWithItsCellColourAndText) {
  std::ostringstream trace;
  Platform::Get().Attach(nullptr, &trace);
  Kit().activePage = 0;
  SetColor(14);
  SetTextCell(12, 12);
  DrawText("Quit?\xDE", 99);
  DrawText("unseen", 0);
  // The stream is local to this test, so it is detached before it goes out of scope.
  Platform::Get().Attach(nullptr, nullptr);
  EXPECT_NE(trace.str().find("text 0 12 12 14 \"Quit?\\u00de\""), std::string::npos) << trace.str();
  EXPECT_EQ(trace.str().find("unseen"), std::string::npos) << "nothing drawn, nothing traced";
}

// C++ division rounds towards zero and would put pixel -1 in cell 0, on the page. Rounding down
// gives -1, and -9 gives -2.
TEST(PixelToCellTest, DividesByEightRoundingDown) {
  const std::pair<int, int> cases[] = {{0, 0},     {7, 0},      {8, 1},          {100, 12},       {319, 39},
                                       {-1, -1},   {-8, -1},    {-9, -2},        {INT_MAX, 268435455},
                                       {INT_MIN, -268435456}};
  for (const auto& [pixel, cell] : cases) {
    EXPECT_EQ(PixelToColumn(pixel), cell) << pixel;
    EXPECT_EQ(PixelToRow(pixel), cell) << pixel;
  }
}

}  // namespace
}  // namespace kit
