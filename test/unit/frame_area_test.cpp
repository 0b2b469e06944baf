// A pointer moving over a still picture is presented by drawing again only its old and new boxes:
// the frame that gives must be the one a whole render gives, wherever the pointer and the pan are.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display/frame.h"

namespace kit {
namespace {

// Builds a state with one patterned page and a visible pointer. Neighbouring pixels differ, and
// 320 is no multiple of the pattern's length 251, so a pixel taken from the wrong column or row is
// likely to show. The unequal hot spot (3, 2) exposes swapped axes.
KitState Picture(int panX, int panY) {
  KitState kit;
  kit.pages[0] = std::make_unique<Page>();
  for (int i = 0; i < kPageBytes; ++i) (*kit.pages[0])[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 % 251);
  for (int i = 0; i < 256 * 3; ++i) kit.palette[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 64);
  kit.visualPage = 0;
  kit.panX = panX;
  kit.panY = panY;
  kit.pointerVisible = true;
  kit.pointer.hotX = 3;
  kit.pointer.hotY = 2;
  for (int row = 0; row < 16; ++row) {
    // The first sixteen words are one mask and the next sixteen the other; the shifts make the
    // rows differ, so a box drawn a row off is noticed.
    kit.pointer.masks[static_cast<std::size_t>(row)] = static_cast<std::uint16_t>(0xF0F0 >> (row % 4));
    kit.pointer.masks[static_cast<std::size_t>(16 + row)] = static_cast<std::uint16_t>(0x0FF0 << (row % 3));
  }
  return kit;
}

TEST(FrameArea, ThePointersTwoBoxesDrawnAgainGiveTheWholeFrame) {
  struct Case {
    const char* name;
    int panX, panY;
    int fromX, fromY, toX, toY;
  };
  const std::vector<Case> cases = {
      {"a small step", 0, 0, 100, 80, 103, 81},
      {"far across", 0, 0, 10, 10, 300, 180},
      {"into the top left corner", 0, 0, 20, 20, 0, 0},
      {"out of the bottom right corner", 0, 0, 319, 199, 310, 190},
      {"over a panned picture past the page's end", 8, 150, 150, 120, 160, 199},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KitState kit = Picture(c.panX, c.panY);
    std::vector<std::uint32_t> shown(kPageBytes), whole(kPageBytes);
    RenderFrame(kit, true, c.fromX, c.fromY, shown.data());
    RenderFrame(kit, true, c.toX, c.toY, whole.data());
    Rect from, to;
    ASSERT_TRUE(PointerBox(kit, c.fromX, c.fromY, from));
    ASSERT_TRUE(PointerBox(kit, c.toX, c.toY, to));
    // Both boxes are drawn with the pointer at its new place: the old box gets the picture back,
    // and the new one gets the pointer. Where they overlap, as in the small step, drawing twice
    // must do no harm.
    for (const Rect& box : {from, to}) RenderFrameArea(kit, true, c.toX, c.toY, shown.data(), box);
    EXPECT_EQ(shown, whole);
  }
}

TEST(FrameArea, APointerBoxIsClippedToTheScreen) {
  const KitState kit = Picture(0, 0);
  Rect box;
  // The box is 16 by 16 with inclusive edges. With the hot spot at (3, 2) it runs from -3 to 12
  // and from -2 to 13, and is then cut at 0. At 319 it would run from 316 to 331 and is cut at
  // 319.
  ASSERT_TRUE(PointerBox(kit, 0, 0, box));
  EXPECT_EQ(box.minX, 0);
  EXPECT_EQ(box.minY, 0);
  EXPECT_EQ(box.maxX, 12);
  EXPECT_EQ(box.maxY, 13);
  ASSERT_TRUE(PointerBox(kit, 319, 199, box));
  EXPECT_EQ(box.minX, 316);
  EXPECT_EQ(box.maxX, 319);
  EXPECT_EQ(box.minY, 197);
  EXPECT_EQ(box.maxY, 199);
}

}  // namespace
}  // namespace kit
