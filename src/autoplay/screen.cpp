#include "autoplay/screen.h"

namespace zorbles::autoplay {
namespace {

constexpr Rgb Widen(std::uint8_t component) { return Rgb{static_cast<std::uint8_t>((component << 2) | (component >> 4))}; }

}  // namespace

Screen::Screen(const kit::KitState& kit)
    : page_(kit.visualPage >= 0 && kit.visualPage <= kit::kMaxPage ? kit.pages[kit.visualPage].get() : nullptr),
      origin_(kit.panY * kit::kScreenW + kit.panX) {
  for (int i = 0; i < 256; ++i)
    colours_[i] = Widen(kit.palette[i * 3]) << 16 | Widen(kit.palette[i * 3 + 1]) << 8 | Widen(kit.palette[i * 3 + 2]);
}

Rgb Screen::At(int x, int y) const {
  if (!page_ || x < 0 || y < 0 || x >= kit::kScreenW || y >= kit::kScreenH) return kBlack;
  const int i = origin_ + y * kit::kScreenW + x;
  return i < kit::kPageBytes ? colours_[(*page_)[i]] : colours_[0];
}

}  // namespace zorbles::autoplay
