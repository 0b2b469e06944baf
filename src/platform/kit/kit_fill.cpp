// Flood fill: scanline spans driven by an explicit stack, so the depth of the call stack never
// depends on the shape being filled.
#include <cstring>
#include <vector>

#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"
#include "platform/kit/raster.h"

namespace kit {
namespace {

struct Seed {
  int x, y;
};

// Pushes the start of every run of `target` in row y between left and right.
void PushRuns(const Page& page, int left, int right, int y, std::uint8_t target, std::vector<Seed>& stack) {
  const std::uint8_t* row = page.data() + y * kScreenW;
  bool inRun = false;
  for (int x = left; x <= right; ++x) {
    const bool match = row[x] == target;
    if (match && !inRun) stack.push_back({x, y});
    inRun = match;
  }
}

}  // namespace

// Fills the 4-connected area of the seed's colour inside the clip region with the current colour.
void FloodFill(int x, int y) {
  Boundary();
  KitState& k = Kit();
  Page* page = k.Active();
  const Rect clip = raster::ClipRegion();
  if (!page || !Contains(clip, x, y)) return;
  const std::uint8_t ink = raster::Ink();
  const std::uint8_t target = *raster::PixelAt(*page, x, y);
  if (target == ink) return;

  std::vector<Seed> stack{{x, y}};
  while (!stack.empty()) {
    const Seed seed = stack.back();
    stack.pop_back();
    std::uint8_t* row = raster::PixelAt(*page, 0, seed.y);
    if (row[seed.x] != target) continue;  // filled since it was pushed
    int left = seed.x, right = seed.x;
    while (left > clip.minX && row[left - 1] == target) --left;
    while (right < clip.maxX && row[right + 1] == target) ++right;
    std::memset(row + left, ink, static_cast<std::size_t>(right - left + 1));
    if (seed.y > clip.minY) PushRuns(*page, left, right, seed.y - 1, target, stack);
    if (seed.y < clip.maxY) PushRuns(*page, left, right, seed.y + 1, target, stack);
  }
  k.Drew(k.activePage);
}

}  // namespace kit
