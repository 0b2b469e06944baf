/*
 * Copies the palette as full colours but only points at the visual page, so a Screen must not
 * outlive that page.
 */
#include "autoplay/screen.h"

namespace zorbles::autoplay {
namespace {

// Spreads 0..63 over 0..255: 63 becomes 255, 21 becomes 85.
constexpr Rgb Widen(std::uint8_t component) { return Rgb{static_cast<std::uint8_t>((component << 2) | (component >> 4))}; }

}  // namespace

Screen::Screen(const kit::KitState& kit)
    : page_(kit.visualPage >= 0 && kit.visualPage <= kit::kMaxPage ? kit.pages[kit.visualPage].get() : nullptr),
      origin_(kit.panY * kit::kScreenW + kit.panX) {
  for (int i = 0; i < 256; ++i)
    colours_[i] = Widen(kit.palette[i * 3]) << 16 | Widen(kit.palette[i * 3 + 1]) << 8 | Widen(kit.palette[i * 3 + 2]);
}

}  // namespace zorbles::autoplay
