#pragma once
// What the player sees: the visual page as presented, through the colour registers and the pan
// offset, read pixel by pixel (the pointer is left out, as a person looks past it).
#include <cstdint>

#include "platform/kit/kit_state.h"

namespace zorbles::autoplay {

// 0xRRGGBB.
using Rgb = std::uint32_t;

// The standard colours the tests draw in, as they appear on screen.
inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kBrightRed = 0xFF5555;

class Screen {
 public:
  explicit Screen(const kit::KitState& kit);
  // Outside the screen: black.
  Rgb At(int x, int y) const {
    if (!page_ || x < 0 || y < 0 || x >= kit::kScreenW || y >= kit::kScreenH) return kBlack;
    const int i = origin_ + y * kit::kScreenW + x;
    return colours_[i < kit::kPageBytes ? (*page_)[i] : 0];
  }

 private:
  const kit::Page* page_;
  int origin_;
  Rgb colours_[256];
};

// The play area the shell frames, as the player sees it.
inline constexpr kit::Rect kPlayArea{31, 275, 50, 172};

}  // namespace zorbles::autoplay
