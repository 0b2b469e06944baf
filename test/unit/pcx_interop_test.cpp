// Our PCX reader on files written by ImageMagick and netpbm, and their readers on files written by us.
// The other tools pick their own colour indices, so pictures are compared colour by colour.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pcx/image_file.h"
#include "platform/pcx/pcx.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 37;  // odd, so lines carry padding
constexpr int kHeight = 23;
constexpr int kColours = 200;  // more than 16, so no tool falls back to a planar 16-colour file

// Colour i of the test picture; components are multiples of 4 so they survive the 6-bit palette exactly.
std::array<std::uint8_t, 3> TestColour(int i) {
  // The first two components alone tell all 200 colours apart, so a mixed-up index cannot hide
  // behind an equal colour. Colour 70 is 6 * 4 = 24, 1 * 64 = 64 and (350 % 64) * 4 = 120.
  return {static_cast<std::uint8_t>((i % 64) * 4), static_cast<std::uint8_t>((i / 64) * 64),
          static_cast<std::uint8_t>(((i * 5) % 64) * 4)};
}

// Neighbours in a row differ by 7 modulo 200, so the picture has no runs along a row. It does hold
// indices from 192 up, such as 196 at (28, 0), which PCX can store only behind a run code.
int TestIndex(int x, int y) { return (x * 7 + y * 13) % kColours; }

// Serves both as the source picture for the other encoders and as the result expected from the
// other decoders.
Bytes TestRgb() {
  Bytes rgb;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const auto colour = TestColour(TestIndex(x, y));
      rgb.insert(rgb.end(), colour.begin(), colour.end());
    }
  }
  return rgb;
}

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Rgb {
  int width = 0;
  int height = 0;
  Bytes pixels;
};

// Binary PPM with a maxval of 255, as both tools write it.
std::optional<Rgb> ReadPpm(const fs::path& path) {
  const Bytes file = ReadBytes(path);
  std::istringstream in(std::string(file.begin(), file.end()));
  std::string magic;
  Rgb image;
  int maxValue = 0;
  // Reading with >> skips the white space between the header fields. A file that is not P6, or has
  // another maxval, yields an empty optional.
  if (!(in >> magic >> image.width >> image.height >> maxValue) || magic != "P6" || maxValue != 255) return {};
  // Exactly one white-space byte separates the maxval from the pixels. Skipping more could swallow
  // pixel bytes that happen to equal a blank or a newline.
  in.get();
  const auto start = static_cast<std::size_t>(in.tellg());
  const std::size_t size = static_cast<std::size_t>(image.width) * image.height * 3;
  // A file cut short gives no picture; bytes after the last pixel are ignored.
  if (file.size() < start + size) return {};
  image.pixels.assign(file.begin() + static_cast<std::ptrdiff_t>(start),
                      file.begin() + static_cast<std::ptrdiff_t>(start + size));
  return image;
}

// The decoded picture as 8-bit colours, the palette's 0..63 components times 4.
Bytes ToRgb(const kit::pcx::Picture& picture) {
  Bytes rgb;
  for (const std::uint8_t index : picture.pixels) {
    // The palette must be present, so callers check has_value first. Its components are at most
    // 63, and 63 * 4 = 252 still fits a byte.
    for (int c = 0; c < 3; ++c) rgb.push_back(static_cast<std::uint8_t>((*picture.palette)[index * 3 + c] * 4));
  }
  return rgb;
}

// The shell's "command -v" exits with 0 when it finds the tool; its output is thrown away because
// the exit status is enough.
bool HaveTool(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

struct ToolCase {
  std::string name;
  std::string tool;
  std::string command;  // run with `in` and `out` set in the environment of the shell
};

// Lets googletest show a case by its name instead of dumping the bytes of the struct.
void PrintTo(const ToolCase& c, std::ostream* out) { *out << c.name; }

class PcxInterop : public testing::TestWithParam<ToolCase> {
 protected:
  void SetUp() override {
    // The skip returns from SetUp at once and the test body is not run, so a machine without the
    // tool reports a skip rather than a failure.
    if (!HaveTool(GetParam().tool)) GTEST_SKIP() << GetParam().tool << " is not installed";
    // The process number keeps test programs running side by side out of each other's folders.
    dir_ = fs::path(testing::TempDir()) / ("pcx_interop_" + std::to_string(::getpid()) + "_" + GetParam().name);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // TearDown also runs after a skip, when dir_ is still empty. Passing an error code keeps a
    // failed removal from throwing.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  bool RunTool(const fs::path& in, const fs::path& out) const {
    // The two shell variables are set in front of the command, which refers to them as $in and
    // $out; the quotes keep paths with blanks in one piece.
    const std::string line = "in='" + in.string() + "' out='" + out.string() + "'; " + GetParam().command;
    return std::system(line.c_str()) == 0;
  }
  fs::path dir_;
};

using PcxFromOtherEncoders = PcxInterop;

TEST_P(PcxFromOtherEncoders, DecodesToTheSameColours) {
  const Bytes rgb = TestRgb();
  // WritePpm reports success with an empty string, so a failure shows its message here.
  ASSERT_EQ(kit::WritePpm((dir_ / "source.ppm").string(), kWidth, kHeight, rgb.data()), "");
  ASSERT_TRUE(RunTool(dir_ / "source.ppm", dir_ / "theirs.pcx"));

  const kit::pcx::Decoded decoded = kit::pcx::Decode(ReadBytes(dir_ / "theirs.pcx"));
  ASSERT_EQ(decoded.status, kit::pcx::DecodeStatus::kOk);
  ASSERT_EQ(decoded.picture.width, kWidth);
  ASSERT_EQ(decoded.picture.height, kHeight);
  // Must be a fatal check, since ToRgb reads through the optional without looking.
  ASSERT_TRUE(decoded.picture.palette.has_value());
  // Decoding divides a component by 4 and ToRgb multiplies it back, which is exact for multiples
  // of 4: 120 becomes 30 and then 120 again.
  EXPECT_EQ(ToRgb(decoded.picture), rgb);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, PcxFromOtherEncoders,
    testing::Values(ToolCase{"ImageMagickColours", "convert", R"(convert "$in" -colors 256 "PCX:$out")"},
                    ToolCase{"ImageMagickPalette", "convert", R"(convert "$in" -type palette "PCX:$out")"},
                    ToolCase{"Netpbm", "ppmtopcx", R"(ppmtopcx -8bit "$in" > "$out" 2>/dev/null)"}),
    [](const testing::TestParamInfo<ToolCase>& test) { return test.param.name; });

using PcxToOtherDecoders = PcxInterop;

TEST_P(PcxToOtherDecoders, ReadTheSameColours) {
  kit::Palette palette{};
  for (int i = 0; i < kColours; ++i) {
    const auto colour = TestColour(i);
    // Our palettes hold 0..63, so 120 is stored as 30. Entries from 200 up stay zero and no pixel
    // uses them.
    for (int c = 0; c < 3; ++c) palette[i * 3 + c] = static_cast<std::uint8_t>(colour[c] / 4);
  }
  Bytes indices;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) indices.push_back(static_cast<std::uint8_t>(TestIndex(x, y)));
  }
  const Bytes file = kit::pcx::Encode(indices.data(), kWidth, kHeight, palette);
  // The stream is a temporary that closes at the end of this statement, so the whole file is on
  // disk before the tool opens it.
  std::ofstream(dir_ / "ours.pcx", std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                            static_cast<std::streamsize>(file.size()));
  ASSERT_TRUE(RunTool(dir_ / "ours.pcx", dir_ / "back.ppm"));

  const std::optional<Rgb> back = ReadPpm(dir_ / "back.ppm");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, kWidth);
  EXPECT_EQ(back->height, kHeight);
  EXPECT_EQ(back->pixels, TestRgb());
}

// ImageMagick is told to write a depth of 8 so that the maxval is 255, the one value ReadPpm
// accepts.
INSTANTIATE_TEST_SUITE_P(
    Tools, PcxToOtherDecoders,
    testing::Values(ToolCase{"ImageMagick", "convert", R"(convert "PCX:$in" -depth 8 "PPM:$out")"},
                    ToolCase{"Netpbm", "pcxtoppm", R"(pcxtoppm "$in" > "$out")"}),
    [](const testing::TestParamInfo<ToolCase>& test) { return test.param.name; });

}  // namespace
