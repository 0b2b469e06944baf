#include "platform/display/relative_pointer.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/page.h"

namespace kit {
namespace {

// Inside [0, pixels): pushed against an edge the pointer stays on the last pixel, and the way
// back starts at once.
double Inside(double value, int pixels) { return std::clamp(value, 0.0, std::nextafter(static_cast<double>(pixels), 0.0)); }

}  // namespace

void RelativePointer::Place(int x, int y) {
  x_ = Inside(x + 0.5, kScreenW);
  y_ = Inside(y + 0.5, kScreenH);
}

PicturePoint RelativePointer::Move(double dx, double dy, double shownWidth, double shownHeight) {
  if (shownWidth > 0 && shownHeight > 0 && std::isfinite(dx) && std::isfinite(dy)) {
    x_ = Inside(x_ + dx * kScreenW / shownWidth, kScreenW);
    y_ = Inside(y_ + dy * kScreenH / shownHeight, kScreenH);
  }
  return at();
}

PicturePoint RelativePointer::at() const { return {static_cast<int>(x_), static_cast<int>(y_)}; }

}  // namespace kit
