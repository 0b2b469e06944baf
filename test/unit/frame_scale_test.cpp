// The frame magnified on the processor: exact at whole scales, even picture pixels with one soft
// row between them at 4:3, and nothing written outside the picture's place in the window.
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/frame_scale.h"
#include "platform/kit/page.h"

namespace kit {
namespace {

// An opaque frame whose colours are scattered by an unsigned multiplication that wraps at 32 bits;
// the shift leaves 24 bits of colour below the alpha byte. Pixel 1, for example, is 0xFF9E3779.
std::vector<std::uint32_t> NumberedFrame() {
  std::vector<std::uint32_t> frame(kPageBytes);
  for (int i = 0; i < kPageBytes; ++i) frame[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  return frame;
}

TEST(FrameScale, WholeScalesCopyEveryPixelIntoItsBlockAndKeepOffTheMargin) {
  const std::vector<std::uint32_t> frame = NumberedFrame();
  for (const int scale : {1, 3, 4}) {
    SCOPED_TRACE(scale);
    const Extent size{kScreenW * scale, kScreenH * scale};
    // Rows lie seven pixels further apart than the picture is wide, so code that takes the width
    // for the pitch, or writes past the end of a row, is caught.
    const int pitch = size.w + 7;
    // Its top byte is not 0xFF, so no pixel of the frame can be mistaken for it.
    constexpr std::uint32_t kMargin = 0x12345678;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch) * size.h, kMargin);
    FrameScaler scaler;
    scaler.Scale(frame.data(), size, out.data(), pitch);
    int wrong = 0;
    for (int y = 0; y < size.h; ++y) {
      // Integer division finds the source: at scale 3, output column 5 comes from picture column
      // 1. Errors are counted, so a broken scaler gives one failure and not hundreds of thousands.
      for (int x = 0; x < size.w; ++x) wrong += out[y * pitch + x] != frame[(y / scale) * kScreenW + x / scale];
      for (int x = size.w; x < pitch; ++x) wrong += out[y * pitch + x] != kMargin;
    }
    EXPECT_EQ(wrong, 0);
  }
}

// 960 rows over 200 picture rows: magnified five times, then down to 960.
TEST(FrameScale, FourToThreeRowsAreEvenWithOneSoftRowAtMost) {
  const std::vector<ScaleTap> taps = ScaleTaps(960, kScreenH, 5);
  ASSERT_EQ(taps.size(), 960u);
  std::vector<int> pure(kScreenH, 0);
  int previous = 0;
  bool softBefore = false;
  for (const ScaleTap& tap : taps) {
    // The source row may stay or advance by one, so no picture row is skipped and none comes back.
    ASSERT_GE(tap.first, previous);
    ASSERT_LE(tap.first, previous + 1);
    // A positive weight also mixes in the next picture row, so that row has to exist too.
    ASSERT_LT(tap.first + (tap.weight > 0), kScreenH);
    ASSERT_GE(tap.weight, 0);
    ASSERT_LT(tap.weight, 256);
    if (tap.weight > 0) {
      EXPECT_FALSE(softBefore) << "two soft rows in a row at picture row " << tap.first;
    } else {
      ++pure[tap.first];
    }
    softBefore = tap.weight > 0;
    previous = tap.first;
  }
  // Four pure rows for each of the 200 picture rows take 800 of the 960, which leaves at most 160
  // soft ones.
  for (int row = 0; row < kScreenH; ++row) EXPECT_GE(pure[row], 4) << "picture row " << row;
  EXPECT_EQ(taps.front().first, 0);
  EXPECT_EQ(taps.back().first, kScreenH - 1);
  EXPECT_EQ(taps.back().weight, 0);
}

TEST(FrameScale, SoftRowsLieBetweenTheirNeighbours) {
  std::vector<std::uint32_t> frame(kPageBytes);
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) frame[y * kScreenW + x] = y % 2 ? 0xFFFFFFFFu : 0xFF000000u;
  // 1280 is exactly four times the picture's width, so only the rows need blending.
  const Extent size{1280, 960};
  std::vector<std::uint32_t> out(static_cast<std::size_t>(size.w) * size.h);
  FrameScaler scaler;
  scaler.Scale(frame.data(), size, out.data(), size.w);
  const std::vector<ScaleTap> taps = ScaleTaps(size.h, kScreenH, 5);
  for (int y = 0; y < size.h; ++y) {
    const std::uint32_t pixel = out[static_cast<std::size_t>(y) * size.w + 640];
    const std::uint32_t red = pixel >> 16 & 0xFF, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
    ASSERT_EQ(pixel >> 24, 0xFFu);
    ASSERT_TRUE(red == green && green == blue) << "row " << y;
    const int weight = taps[y].weight;
    // The weight is the share of the next row in 256ths. Odd rows are white and fade to black,
    // even rows do the reverse: weight 128 gives 255 - 127 = 128 from an odd row and 127 from an
    // even one. The comparison allows 1 for rounding.
    const std::uint32_t expected = static_cast<std::uint32_t>(taps[y].first % 2 ? 255 - weight * 255 / 256 : weight * 255 / 256);
    EXPECT_NEAR(static_cast<int>(red), static_cast<int>(expected), 1) << "row " << y;
  }
}

// Any window size, however odd, reads only the frame and puts its corners in the corners.
TEST(FrameScale, OddSizesKeepTheCorners) {
  const std::vector<std::uint32_t> frame = NumberedFrame();
  const Extent sizes[] = {{1, 1}, {321, 201}, {319, 199}, {1281, 961}, {7, 1000}, {2000, 3}};
  for (const Extent size : sizes) {
    SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size.w) * size.h);
    FrameScaler scaler;
    scaler.Scale(frame.data(), size, out.data(), size.w);
    // A window smaller than the picture in either direction gets no promise about its corners,
    // only the opacity check below.
    if (size.w >= kScreenW && size.h >= kScreenH) {
      EXPECT_EQ(out.front(), frame.front());
      EXPECT_EQ(out.back(), frame.back());
    }
    // The buffer starts as zeros and the frame is opaque, so a pixel without full alpha was not
    // written or was mixed with something outside the frame.
    for (const std::uint32_t pixel : out) ASSERT_EQ(pixel >> 24, 0xFFu);
  }
}

// A part rescaled over the output of an older frame gives exactly the output of the new frame,
// and touches nothing outside the area it reports.
TEST(FrameScale, APartScaledOverTheOldFrameMatchesTheWholeNewFrame) {
  const std::vector<std::uint32_t> before = NumberedFrame();
  struct Case {
    Extent size;
    Rect part;
  };
  for (const Case& c : {Case{{1280, 960}, {100, 115, 50, 65}}, Case{{1280, 960}, {0, 0, 0, 0}},
                        Case{{1280, 960}, {304, 319, 184, 199}}, Case{{960, 600}, {7, 7, 33, 34}},
                        Case{{1000, 750}, {150, 170, 90, 91}}}) {
    SCOPED_TRACE(::testing::Message() << c.size.w << "x" << c.size.h << " part " << c.part.minX << ".."
                                      << c.part.maxX << " x " << c.part.minY << ".." << c.part.maxY);
    std::vector<std::uint32_t> after = before;
    for (int y = c.part.minY; y <= c.part.maxY; ++y)
      for (int x = c.part.minX; x <= c.part.maxX; ++x) after[y * kScreenW + x] ^= 0x00FFFFFFu;
    const auto pixels = static_cast<std::size_t>(c.size.w) * static_cast<std::size_t>(c.size.h);
    std::vector<std::uint32_t> expected(pixels), out(pixels), old(pixels);
    // Two scalers, so the expected picture owes nothing to what the partial one kept from the
    // older frame.
    FrameScaler whole, partial;
    whole.Scale(after.data(), c.size, expected.data(), c.size.w);
    partial.Scale(before.data(), c.size, out.data(), c.size.w);
    // Copied before ScalePart runs; it is what the pixels outside the reported area must still
    // equal.
    old = out;
    const Viewport area = partial.ScalePart(after.data(), c.size, out.data(), c.size.w, c.part);
    int wrong = 0, strays = 0;
    for (int y = 0; y < c.size.h; ++y)
      for (int x = 0; x < c.size.w; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * c.size.w + x;
        wrong += out[i] != expected[i];
        const bool inside = x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
        strays += !inside && out[i] != old[i];
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(strays, 0);
    // Without this bound, rescaling and reporting the whole window would pass too. A part of 16 by
    // 16 at 1280x960 covers roughly 64 by 77 pixels, far below the limit of 61440.
    EXPECT_LT(static_cast<std::size_t>(area.w) * area.h, pixels / 20);  // a small part of the window
  }
}

}  // namespace
}  // namespace kit
