// The PCX reader against hand-made files of every awkward shape, and the writer's exact layout.
#include "platform/pcx/pcx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using kit::Palette;
using kit::pcx::Decode;
using kit::pcx::DecodeStatus;
using kit::pcx::Encode;
using Bytes = std::vector<std::uint8_t>;

// The defaults describe a file the reader accepts in kind: 8 bits, one plane, run-length coded. A
// case therefore changes just the field it is about. The maxima are inclusive, so all zeros mean a
// picture of one pixel.
struct Header {
  std::uint8_t manufacturer = 10;
  std::uint8_t version = 5;
  std::uint8_t encoding = 1;
  std::uint8_t bitsPerPixel = 8;
  int xMin = 0;
  int yMin = 0;
  int xMax = 0;
  int yMax = 0;
  std::uint8_t planes = 1;
  int bytesPerLine = 0;
};

// Words are stored low byte first: 1499 is 0x05DB and becomes DB 05. Values from 0 to 65535 fit.
void PutWord(Bytes& file, std::size_t at, int value) {
  file[at] = static_cast<std::uint8_t>(value & 0xFF);
  file[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

Bytes MakeFile(const Header& header, const Bytes& body) {
  // The header always takes 128 bytes and the body starts right behind it. Header bytes not set
  // below stay zero.
  Bytes file(128 + body.size(), 0);
  std::copy(body.begin(), body.end(), file.begin() + 128);
  file[0] = header.manufacturer;
  file[1] = header.version;
  file[2] = header.encoding;
  file[3] = header.bitsPerPixel;
  PutWord(file, 4, header.xMin);
  PutWord(file, 6, header.yMin);
  PutWord(file, 8, header.xMax);
  PutWord(file, 10, header.yMax);
  file[65] = header.planes;
  PutWord(file, 66, header.bytesPerLine);
  return file;
}

Header Sized(int width, int height, int bytesPerLine) {
  Header header;
  // The maxima name the last column and row, so a width of 65536 is the largest that still fits
  // the word, as 65535.
  header.xMax = width - 1;
  header.yMax = height - 1;
  header.bytesPerLine = bytesPerLine;
  return header;
}

// The 0x0C marker and 768 components; component i is i % 256, so it reads back as (i % 256) / 4.
Bytes PaletteBlock(std::size_t components = 768) {
  Bytes block{0x0C};
  // Fewer than 768 components make a palette block that is cut short.
  for (std::size_t i = 0; i < components; ++i) block.push_back(static_cast<std::uint8_t>(i % 256));
  return block;
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// RLE codes for `count` copies of `value`, in runs of at most 63.
Bytes Runs(int count, std::uint8_t value) {
  Bytes codes;
  // The two top bits mark a run and the low six hold its length, hence the limit of 63. A count of
  // 130 goes 130, 67, 4 and gives the codes FF, FF and C4.
  for (; count > 0; count -= 63) {
    codes.push_back(static_cast<std::uint8_t>(0xC0 | (count < 63 ? count : 63)));
    codes.push_back(value);
  }
  return codes;
}

// The expected outcome of decoding one file. The pixels are width * height bytes with no line
// padding, and places the file does not fill are expected as 0.
struct DecodeCase {
  std::string name;
  Bytes file;
  DecodeStatus status;
  int width = 0;
  int height = 0;
  Bytes pixels;
  bool hasPalette = false;
};

constexpr bool kWithPalette = true;
constexpr bool kNoPalette = false;

// The size and pixels are placeholders here, because the comparison stops after the status.
DecodeCase Rejected(std::string name, Bytes file) {
  return {std::move(name), std::move(file), DecodeStatus::kNotPcx256, 0, 0, {}, kNoPalette};
}

std::vector<DecodeCase> DecodeCases() {
  // Each header from here on starts as a plain one and is then bent in the field its case needs.
  Header fourBit = Sized(4, 1, 2);
  fourBit.bitsPerPixel = 4;
  Header oneBitFourPlanes = Sized(8, 1, 1);
  oneBitFourPlanes.bitsPerPixel = 1;
  oneBitFourPlanes.planes = 4;
  Header trueColour = Sized(2, 1, 2);
  trueColour.planes = 3;
  Header notZSoft = Sized(2, 1, 2);
  notZSoft.manufacturer = 11;
  Header unknownEncoding = Sized(2, 1, 2);
  unknownEncoding.encoding = 2;
  Header xBackwards = Sized(2, 1, 2);
  // With 5 and 4 the width would come out as 4 - 5 + 1 = 0, the nearest miss to a valid picture.
  xBackwards.xMin = 5;
  xBackwards.xMax = 4;
  Header yBackwards = Sized(2, 1, 2);
  yBackwards.yMin = 1;
  yBackwards.yMax = 0;
  // The minima need not be zero: columns 100 to 102 and row 50 alone make a picture of 3 by 1.
  Header offset = Sized(0, 0, 4);
  offset.xMin = 100;
  offset.xMax = 102;
  offset.yMin = 50;
  offset.yMax = 50;
  Header raw = Sized(3, 2, 4);
  // With encoding 0 the bytes are taken as they stand, so a 0xC1 in the body is a pixel and not a
  // run code.
  raw.encoding = 0;
  Header rawShortLines = Sized(3, 2, 2);
  rawShortLines.encoding = 0;
  Header version3 = Sized(2, 1, 2);
  // A closing palette counts in version 5; the same block behind a version 3 header must be
  // ignored.
  version3.version = 3;
  const Bytes full2x1{1, 2};
  // Exactly 128 bytes. With one byte less the file is rejected, whereas a complete header without
  // any body decodes to zeros.
  const Bytes headerOnly = MakeFile(Sized(2, 1, 2), {});

  // In OddBytesPerLine the stream unpacks to 1 2 3 9 9 and 9 5 6 0 0. The run of three 9s fills
  // the padding and reaches into the next line, so the second row is 9 5 6. Uncompressed has lines
  // of 4, so its second row starts at the 4 and its third pixel, past the end, is 0. ShortPalette
  // is 1031 bytes long; the marker of a whole palette would be at 1031 - 769 = 262, which falls in
  // the 200 zero bytes of slack.
  return {
      Rejected("Empty", {}),
      Rejected("HeaderCutShort", Bytes(headerOnly.begin(), headerOnly.end() - 1)),
      Rejected("NotZSoft", MakeFile(notZSoft, full2x1)),
      Rejected("UnknownEncoding", MakeFile(unknownEncoding, full2x1)),
      Rejected("FourBitPixels", MakeFile(fourBit, full2x1)),
      Rejected("SixteenColourPlanes", MakeFile(oneBitFourPlanes, {1, 2, 3, 4})),
      Rejected("TrueColourThreePlanes", MakeFile(trueColour, {1, 2, 3, 4, 5, 6})),
      Rejected("XMaxBelowXMin", MakeFile(xBackwards, full2x1)),
      Rejected("YMaxBelowYMin", MakeFile(yBackwards, full2x1)),

      {"HeaderOnly", MakeFile(Sized(3, 2, 4), {}), DecodeStatus::kOk, 3, 2, {0, 0, 0, 0, 0, 0}, kNoPalette},
      {"BodyCutShort", MakeFile(Sized(4, 2, 4), {1, 2, 3, 4, 5}), DecodeStatus::kOk, 4, 2, {1, 2, 3, 4, 5, 0, 0, 0}, kNoPalette},
      {"RunCodeWithoutValue", MakeFile(Sized(4, 1, 4), {7, 0xC3}), DecodeStatus::kOk, 4, 1, {7, 0, 0, 0}, kNoPalette},
      {"RunCrossesLines", MakeFile(Sized(4, 2, 4), Concat(Runs(6, 7), {8, 9})), DecodeStatus::kOk, 4, 2,
       {7, 7, 7, 7, 7, 7, 8, 9}, kNoPalette},
      {"EmptyRunIsSkipped", MakeFile(Sized(2, 1, 2), {0xC0, 9, 0xC2, 3}), DecodeStatus::kOk, 2, 1, {3, 3}, kNoPalette},
      {"RunOfOneForHighByte", MakeFile(Sized(2, 1, 2), {0xC1, 0xC5, 0xFF, 0xFF}), DecodeStatus::kOk, 2, 1,
       {0xC5, 0xFF}, kNoPalette},
      // Width 3 in lines of 5: two padding bytes per line, the second line's run spilling out of the padding.
      {"OddBytesPerLine", MakeFile(Sized(3, 2, 5), Concat({1, 2, 3}, Concat(Runs(3, 9), {5, 6, 0, 0}))),
       DecodeStatus::kOk, 3, 2, {1, 2, 3, 9, 5, 6}, kNoPalette},
      {"LinesShorterThanWidth", MakeFile(Sized(4, 2, 2), {1, 2, 3, 4}), DecodeStatus::kOk, 4, 2,
       {1, 2, 0, 0, 3, 4, 0, 0}, kNoPalette},
      {"NoBytesPerLine", MakeFile(Sized(2, 2, 0), {1, 2, 3, 4}), DecodeStatus::kOk, 2, 2, {0, 0, 0, 0}, kNoPalette},
      {"OffsetOrigin", MakeFile(offset, {1, 2, 3, 0}), DecodeStatus::kOk, 3, 1, {1, 2, 3}, kNoPalette},
      {"Uncompressed", MakeFile(raw, {0xC1, 2, 3, 0, 4, 0xFF}), DecodeStatus::kOk, 3, 2, {0xC1, 2, 3, 4, 0xFF, 0},
       kNoPalette},
      {"UncompressedLinesShorterThanWidth", MakeFile(rawShortLines, {1, 2, 3, 4}), DecodeStatus::kOk, 3, 2,
       {1, 2, 0, 3, 4, 0}, kNoPalette},

      {"ClosingPalette", Concat(MakeFile(Sized(2, 1, 2), full2x1), PaletteBlock()), DecodeStatus::kOk, 2, 1, full2x1,
       kWithPalette},
      // The body stops early; the palette after it must not be read as pixels.
      {"ClosingPaletteAfterShortBody", Concat(MakeFile(Sized(2, 2, 2), {1}), PaletteBlock()), DecodeStatus::kOk, 2,
       2, {1, 0, 0, 0}, kWithPalette},
      {"NoPalette", MakeFile(Sized(2, 1, 2), Concat(full2x1, Bytes(800, 0))), DecodeStatus::kOk, 2, 1, full2x1, kNoPalette},
      // Slack after the body puts a 0 where the marker of a whole palette would be.
      {"ShortPalette", Concat(MakeFile(Sized(2, 1, 2), Concat(full2x1, Bytes(200, 0))), PaletteBlock(700)),
       DecodeStatus::kOk, 2, 1, full2x1, kNoPalette},
      {"PaletteInVersion3Ignored", Concat(MakeFile(version3, full2x1), PaletteBlock()), DecodeStatus::kOk, 2, 1,
       full2x1, kNoPalette},
  };
}

void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class PcxDecodeTable : public testing::TestWithParam<DecodeCase> {};

TEST_P(PcxDecodeTable, DecodesAsFarAsTheFileAllows) {
  const DecodeCase& c = GetParam();
  const kit::pcx::Decoded decoded = Decode(c.file);
  ASSERT_EQ(decoded.status, c.status);
  // For a rejected file the status is the whole result, so the picture is not looked at.
  if (c.status != DecodeStatus::kOk) return;
  EXPECT_EQ(decoded.picture.width, c.width);
  EXPECT_EQ(decoded.picture.height, c.height);
  // Comparing the whole vector also checks its length, so padding bytes left in the picture would
  // fail here.
  EXPECT_EQ(decoded.picture.pixels, c.pixels);
  EXPECT_EQ(decoded.picture.palette.has_value(), c.hasPalette);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Files, PcxDecodeTable, testing::ValuesIn(DecodeCases()),
                         [](const testing::TestParamInfo<DecodeCase>& test) { return test.param.name; });

TEST(PcxDecode, PaletteComponentsAreDividedByFour) {
  const auto decoded = Decode(Concat(MakeFile(Sized(1, 1, 2), {0}), PaletteBlock()));
  ASSERT_TRUE(decoded.picture.palette.has_value());
  const Palette& palette = *decoded.picture.palette;
  EXPECT_EQ(palette[0], 0);
  // The division drops the remainder, so 7 gives 1.
  EXPECT_EQ(palette[7], 1);    // 7 / 4
  EXPECT_EQ(palette[255], 63);  // 255 / 4
  // Component 256 was written as 256 % 256 = 0, and component 767 as 255, which reads back as 63.
  EXPECT_EQ(palette[256], 0);
  EXPECT_EQ(palette[767], 63);
}

// Only 1024 columns and rows are kept, yet every kept row must come from its own place in the stream.
TEST(PcxDecode, OversizedPictureKeepsTheTopLeftCorner) {
  const int width = 1500;
  const int height = 1100;
  Bytes body;
  for (int row = 0; row < height; ++row) {
    // Runs stop at the row's end, and a whole row has one value. If the 476 columns beyond the
    // limit were not skipped, row 1 would begin with pixels of row 0.
    const Bytes line = Runs(width, static_cast<std::uint8_t>(row % 200));
    body.insert(body.end(), line.begin(), line.end());
  }
  const auto decoded = Decode(MakeFile(Sized(width, height, width), body));
  ASSERT_EQ(decoded.status, DecodeStatus::kOk);
  const auto& picture = decoded.picture;
  ASSERT_EQ(picture.width, kit::pcx::kMaxSide);
  ASSERT_EQ(picture.height, kit::pcx::kMaxSide);
  ASSERT_EQ(picture.pixels.size(), std::size_t{1024} * 1024);
  // The first and last kept columns of every kept row are checked, so a row that starts early or
  // late shows up. Row 1023 must hold 1023 % 200 = 23.
  for (int row = 0; row < picture.height; ++row) {
    const std::uint8_t want = static_cast<std::uint8_t>(row % 200);
    ASSERT_EQ(picture.pixels[static_cast<std::size_t>(row) * 1024], want) << "row " << row;
    ASSERT_EQ(picture.pixels[static_cast<std::size_t>(row) * 1024 + 1023], want) << "row " << row;
  }
}

TEST(PcxDecode, LargestHeaderWithNoBodyStaysSmall) {
  // The header claims 65536 by 65536 pixels, 4 GiB at one byte each, while the file is 128 bytes
  // long. The size must be cut to kMaxSide for the picture to stay small.
  const auto decoded = Decode(MakeFile(Sized(65536, 65536, 65535), {}));
  ASSERT_EQ(decoded.status, DecodeStatus::kOk);
  EXPECT_EQ(decoded.picture.width, kit::pcx::kMaxSide);
  EXPECT_EQ(decoded.picture.height, kit::pcx::kMaxSide);
}

Palette RampPalette() {
  Palette palette{};
  // Values stay within 0..63, so they survive the writer's times 4 and the reader's division by 4.
  // Steps of 7 visit all 64 values before repeating.
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint8_t>((i * 7) % 64);
  return palette;
}

TEST(PcxEncode, WritesTheExpectedBytes) {
  // Components 0 and 47 are the first and last of the 16 colours copied into the header, and 767
  // is the last of the whole palette.
  Palette palette{};
  palette[0] = 63;
  palette[1] = 1;
  palette[47] = 10;
  palette[767] = 40;
  // Width 3 gives lines of 4 with a zero pad; the first row's run of 5s must not join a run in the next row.
  const Bytes pixels{5, 5, 0xC7, 5, 5, 5};
  const Bytes file = Encode(pixels.data(), 3, 2, palette);
  // The header, two coded rows, and the marker with 768 components.
  ASSERT_EQ(file.size(), 128u + 8u + 769u);

  // Joins two bytes with the low one first, the reverse of PutWord.
  const auto word = [&](std::size_t at) { return file[at] | (file[at + 1] << 8); };
  EXPECT_EQ(file[0], 10);
  EXPECT_EQ(file[1], 5);
  EXPECT_EQ(file[2], 1);
  EXPECT_EQ(file[3], 8);
  EXPECT_EQ(word(4), 0);
  EXPECT_EQ(word(6), 0);
  // The last column and row are stored, so a picture of 3 by 2 gives 2 and 1.
  EXPECT_EQ(word(8), 2);
  EXPECT_EQ(word(10), 1);
  EXPECT_EQ(file[65], 1);
  EXPECT_EQ(word(66), 4);
  EXPECT_EQ(word(68), 1);
  EXPECT_EQ(word(70), 3);
  EXPECT_EQ(file[16], 252);     // the header's 16-colour palette, times 4
  EXPECT_EQ(file[16 + 47], 40);

  const Bytes body(file.begin() + 128, file.begin() + 136);
  // Row one is 5 5 C7 and a pad: a run of two, a run of one because C7 itself looks like a run
  // code, and a plain 0. Row two is a run of three 5s and its pad. That makes 5 + 3 = 8 bytes.
  EXPECT_EQ(body, (Bytes{0xC2, 5, 0xC1, 0xC7, 0, 0xC3, 5, 0}));
  EXPECT_EQ(file[136], 0x0C);
  EXPECT_EQ(file[137], 252);
  EXPECT_EQ(file[138], 4);
  // The last component, 40, is written as 160.
  EXPECT_EQ(file.back(), 160);
}

TEST(PcxEncode, SplitsRunsLongerThanSixtyThree) {
  const Bytes pixels(130, 9);
  const Bytes file = Encode(pixels.data(), 130, 1, Palette{});
  // Taking off the 128 header bytes and the 769 palette bytes leaves the coded row. Its width of
  // 130 is even, so no pad follows the runs of 63, 63 and 4.
  const Bytes body(file.begin() + 128, file.end() - 769);
  EXPECT_EQ(body, (Bytes{0xFF, 9, 0xFF, 9, 0xC4, 9}));
}

TEST(PcxEncode, RefusesSizesItCannotReadBack) {
  // Large enough for the widest request below, so the 1025 is refused for its size and not for
  // want of pixels.
  const Bytes pixels(2048, 0);
  // A refusal is an empty vector. The limit of 1024 per side matches what Decode keeps, so a wider
  // file would lose columns when read back.
  EXPECT_TRUE(Encode(pixels.data(), 0, 1, Palette{}).empty());
  EXPECT_TRUE(Encode(pixels.data(), 1, -1, Palette{}).empty());
  EXPECT_TRUE(Encode(pixels.data(), 1025, 1, Palette{}).empty());
  EXPECT_TRUE(Encode(nullptr, 1, 1, Palette{}).empty());
}

TEST(PcxEncode, ComponentsAboveSixtyThreeAreWrittenAsSixtyThree) {
  Palette palette{};
  palette[5] = 200;
  const std::uint8_t pixel = 0;
  const Bytes file = Encode(&pixel, 1, 1, palette);
  // The components take the last 768 bytes. The 200 is capped at 63 and written as 252; without
  // the cap, 200 * 4 = 800 would wrap in a byte to 32.
  EXPECT_EQ(file[file.size() - 768 + 5], 252);
}

struct RoundTripSize {
  int width;
  int height;
};

// A failing size is shown as, for example, 37x23.
void PrintTo(const RoundTripSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class PcxRoundTrip : public testing::TestWithParam<RoundTripSize> {};

TEST_P(PcxRoundTrip, DecodeGivesBackWhatWasEncoded) {
  const auto [width, height] = GetParam();
  Bytes pixels(static_cast<std::size_t>(width) * height);
  // Blocks of 97 alike, long enough to need two runs and to cross row ends, between blocks of every byte value.
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // Even blocks repeat their own number and odd blocks count upwards: i = 200 is in block 2 and
    // gives 2, while i = 300 is in block 3 and gives 300 - 256 = 44.
    pixels[i] = static_cast<std::uint8_t>((i / 97) % 2 == 0 ? i / 97 : i);
  }
  const Palette palette = RampPalette();
  const auto decoded = Decode(Encode(pixels.data(), width, height, palette));
  ASSERT_EQ(decoded.status, DecodeStatus::kOk);
  EXPECT_EQ(decoded.picture.width, width);
  EXPECT_EQ(decoded.picture.height, height);
  EXPECT_EQ(decoded.picture.pixels, pixels);
  ASSERT_TRUE(decoded.picture.palette.has_value());
  // The palettes can be compared exactly because every component of the ramp is within 0..63.
  EXPECT_EQ(*decoded.picture.palette, palette);
}

// The widths 1, 37 and 3 are odd and need a pad byte per line, which must not come back as a
// pixel. The last two sizes reach the limit of 1024 once in each direction.
INSTANTIATE_TEST_SUITE_P(Sizes, PcxRoundTrip,
                         testing::Values(RoundTripSize{1, 1}, RoundTripSize{37, 23}, RoundTripSize{320, 200},
                                         RoundTripSize{1024, 3}, RoundTripSize{3, 1024}));

}  // namespace
