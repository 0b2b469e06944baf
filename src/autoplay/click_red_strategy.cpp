// Tests 1 and 2: click a bright red pixel in the play area whenever a new frame shows one. Test 1
// scores on the red shapes, again and again while one stays uncovered; test 2 on the alien ship's
// red panels, which the test looks at before it moves the ship, so the frame on screen is where
// the click has to land.
#include <optional>

#include "autoplay/strategies.h"

namespace zorbles::autoplay {
namespace {

struct Point {
  int x = 0, y = 0;
};

bool RedAround(const Screen& screen, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (!kit::Contains(kPlayArea, x + dx, y + dy) || screen.At(x + dx, y + dy) != kBrightRed) return false;
  return true;
}

// One with red all around it when there is one: a click there still lands on red a pixel off.
std::optional<Point> FindRedPixel(const Screen& screen) {
  std::optional<Point> any;
  // Every other pixel of every other row: a red patch too small for that is too small to hit.
  for (int y = kPlayArea.minY; y <= kPlayArea.maxY; y += 2)
    for (int x = kPlayArea.minX; x <= kPlayArea.maxX; x += 2) {
      if (screen.At(x, y) != kBrightRed) continue;
      if (RedAround(screen, x, y)) return Point{x, y};
      if (!any) any = Point{x, y};
    }
  return any;
}

}  // namespace

void ClickRedStrategy::Look(std::int64_t, const Screen& screen, Hand& hand) {
  if (const std::optional<Point> red = FindRedPixel(screen)) hand.Click(red->x, red->y);
}

}  // namespace zorbles::autoplay
