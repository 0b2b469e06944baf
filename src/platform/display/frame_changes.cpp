/*
 * Compares two frames row by row and grows one rectangle for each run of neighbouring changed
 * rows; an unchanged row ends the run.
 */
#include "platform/display/frame_changes.h"

#include <algorithm>
#include <cstring>

namespace kit {

std::vector<Rect> ChangedAreas(const std::uint32_t* before, const std::uint32_t* after) {
  std::vector<Rect> areas;
  bool open = false;
  for (int y = 0; y < kScreenH; ++y) {
    const std::uint32_t* a = before + y * kScreenW;
    const std::uint32_t* b = after + y * kScreenW;
    if (std::memcmp(a, b, kScreenW * sizeof *a) == 0) {
      open = false;
      continue;
    }
    // The rows are known to differ, so both scans stop at a differing pixel and need no bounds
    // check.
    int left = 0, right = kScreenW - 1;
    while (a[left] == b[left]) ++left;
    while (a[right] == b[right]) --right;
    if (open) {
      Rect& area = areas.back();
      area.minX = std::min(area.minX, left);
      area.maxX = std::max(area.maxX, right);
      area.maxY = y;
    } else {
      areas.push_back({left, right, y, y});
      open = true;
    }
  }
  return areas;
}

}  // namespace kit
