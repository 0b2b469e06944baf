#pragma once
// A clean kit with page 0 allocated, for tests of the drawing operations.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"

namespace kit::fixtures {

class KitFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Get().Reset();
    Kit().pages[0] = std::make_unique<Page>();
  }
  void TearDown() override { Platform::Get().Reset(); }

  static Page& PageNo(int p) {
    if (!Kit().pages[p]) Kit().pages[p] = std::make_unique<Page>();
    return *Kit().pages[p];
  }
  static std::uint8_t& At(int x, int y, int p = 0) { return PageNo(p)[static_cast<std::size_t>(y * kScreenW + x)]; }
  static int Count(std::uint8_t colour, int p = 0) {
    int n = 0;
    for (const std::uint8_t v : PageNo(p)) n += v == colour ? 1 : 0;
    return n;
  }
  // Every pixel of the page is `inside` within r and `outside` elsewhere.
  static void ExpectOnly(Rect r, std::uint8_t inside, std::uint8_t outside = 0, int p = 0) {
    int wrong = 0;
    for (int y = 0; y < kScreenH; ++y)
      for (int x = 0; x < kScreenW; ++x) wrong += At(x, y, p) != (Contains(r, x, y) ? inside : outside) ? 1 : 0;
    EXPECT_EQ(wrong, 0) << "rect " << r.minX << ".." << r.maxX << " x " << r.minY << ".." << r.maxY;
  }
};

}  // namespace kit::fixtures
