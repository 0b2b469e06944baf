// The snapshot writers: PNG read back through libpng, PPM byte for byte, and the refusals.
#include "platform/pcx/image_file.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Width and height differ, so swapping them would show, and a row of 15 bytes would reveal any
// padding to a multiple of 4.
constexpr int kWidth = 5;
constexpr int kHeight = 3;

Bytes SampleRgb() {
  Bytes rgb(kWidth * kHeight * 3);
  // 17 is odd, so all 45 bytes differ, even after the values pass 255 (16 * 17 = 272 becomes 16).
  // Any swapped channel, pixel or row changes the result.
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 17);
  return rgb;
}

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ImageFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test processes running at the same time out of each other's folder.
    dir_ = fs::path(testing::TempDir()) / ("image_file_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // With an error code passed in, a failed cleanup does not throw out of TearDown.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(ImageFileTest, PngReadsBackThroughLibpng) {
  const Bytes rgb = SampleRgb();
  ASSERT_EQ(kit::WritePng(PathOf("shot.png"), kWidth, kHeight, rgb.data()), "");

  png_image image{};
  // libpng's simplified reader needs a zeroed structure with the version set before the first
  // call.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, PathOf("shot.png").c_str()), 0) << image.message;
  EXPECT_EQ(image.width, static_cast<png_uint_32>(kWidth));
  EXPECT_EQ(image.height, static_cast<png_uint_32>(kHeight));
  // The format must be chosen before the buffer is sized, since PNG_IMAGE_SIZE works from it: 5 *
  // 3 * 3 = 45 bytes. A row stride of 0 below means rows without gaps.
  image.format = PNG_FORMAT_RGB;
  Bytes back(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr), 0) << image.message;
  EXPECT_EQ(back, rgb);
}

TEST_F(ImageFileTest, PpmIsHeaderThenRawRgb) {
  const Bytes rgb = SampleRgb();
  ASSERT_EQ(kit::WritePpm(PathOf("shot.ppm"), kWidth, kHeight, rgb.data()), "");
  const std::string header = "P6\n5 3\n255\n";
  Bytes expected(header.begin(), header.end());
  expected.insert(expected.end(), rgb.begin(), rgb.end());
  EXPECT_EQ(ReadBytes(dir_ / "shot.ppm"), expected);
}

TEST_F(ImageFileTest, WriteImageChoosesByExtension) {
  const Bytes rgb = SampleRgb();
  const Bytes pngSignature{0x89, 'P', 'N', 'G'};
  const Bytes ppmMagic{'P', '6'};
  // The extension counts in either case, and whatever is not .png becomes PPM. A file named just
  // "png" has no extension.
  const struct {
    std::string name;
    Bytes start;
  } cases[] = {{"a.png", pngSignature}, {"b.PNG", pngSignature}, {"c.ppm", ppmMagic}, {"d.bmp", ppmMagic},
               {"png", ppmMagic}};
  for (const auto& c : cases) {
    ASSERT_EQ(kit::WriteImage(PathOf(c.name), kWidth, kHeight, rgb.data()), "") << c.name;
    const Bytes file = ReadBytes(dir_ / c.name);
    // Without this check, std::equal could read past the end of a short file.
    ASSERT_GE(file.size(), c.start.size()) << c.name;
    EXPECT_TRUE(std::equal(c.start.begin(), c.start.end(), file.begin())) << c.name;
  }
}

TEST_F(ImageFileTest, FailuresSayWhy) {
  const Bytes rgb = SampleRgb();
  const std::string unwritable = PathOf("no/such/dir/shot");
  // All three writers share one signature and return an empty string on success, otherwise a
  // message. Each gets both extensions, so the refusals do not depend on the name.
  for (const auto write : {&kit::WritePng, &kit::WritePpm, &kit::WriteImage}) {
    EXPECT_NE(write(unwritable + ".png", kWidth, kHeight, rgb.data()), "");
    EXPECT_NE(write(unwritable + ".ppm", kWidth, kHeight, rgb.data()), "");
    EXPECT_NE(write(PathOf("zero.png"), 0, kHeight, rgb.data()), "");
    EXPECT_NE(write(PathOf("negative.ppm"), kWidth, -1, rgb.data()), "");
    EXPECT_NE(write(PathOf("null.png"), kWidth, kHeight, nullptr), "");
  }
}

}  // namespace
