// Where a new frame differs from the last one shown: every changed pixel covered, little else.
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/frame_changes.h"

namespace kit {
namespace {

// Both edges of a Rect belong to it, so a one-pixel area has equal minimum and maximum.
bool Covered(const std::vector<Rect>& areas, int x, int y) {
  for (const Rect& r : areas)
    if (x >= r.minX && x <= r.maxX && y >= r.minY && y <= r.maxY) return true;
  return false;
}

TEST(FrameChanges, CoverEveryChangedPixelAndOnlyTheRowsAndColumnsThatChanged) {
  struct Change {
    int x, y;
  };
  struct Case {
    const char* name;
    std::vector<Change> changes;
    std::vector<Rect> expected;
  };
  // Rect lists minX, maxX, minY, maxY, so the pixel (5, 7) becomes {5, 5, 7, 7}. Adjacent changed
  // rows join even if their pixels do not touch: columns 10, 12 and 11 on rows 20 to 22 give
  // columns 10 to 12. One unchanged row is enough to start a new area, while a gap within a row is
  // not.
  const std::vector<Case> cases = {
      {"nothing", {}, {}},
      {"one pixel", {{5, 7}}, {{5, 5, 7, 7}}},
      {"the corners", {{0, 0}, {319, 199}}, {{0, 0, 0, 0}, {319, 319, 199, 199}}},
      {"a diagonal run of rows joins", {{10, 20}, {12, 21}, {11, 22}}, {{10, 12, 20, 22}}},
      {"a row between parts them", {{10, 20}, {10, 22}}, {{10, 10, 20, 20}, {10, 10, 22, 22}}},
      {"two pixels on one row make one span", {{3, 9}, {300, 9}}, {{3, 300, 9, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> before(kPageBytes, 0xFF000000u), after = before;
    for (const Change& change : c.changes) after[change.y * kScreenW + change.x] = 0xFFFFFFFFu;
    const std::vector<Rect> areas = ChangedAreas(before.data(), after.data());
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(areas.size(), c.expected.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
      EXPECT_EQ(areas[i].minX, c.expected[i].minX) << i;
      EXPECT_EQ(areas[i].maxX, c.expected[i].maxX) << i;
      EXPECT_EQ(areas[i].minY, c.expected[i].minY) << i;
      EXPECT_EQ(areas[i].maxY, c.expected[i].maxY) << i;
    }
    for (const Change& change : c.changes) EXPECT_TRUE(Covered(areas, change.x, change.y));
  }
}

}  // namespace
}  // namespace kit
