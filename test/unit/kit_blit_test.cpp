// Images, rectangle copies, scrolling and the dissolve of the kit.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/kit/host.h"
#include "platform/kit/kit.h"

namespace kit {
namespace {

using fixtures::KitFixture;

class BlitTest : public KitFixture {
 protected:
  // A page whose every pixel tells where it came from.
  static void Pattern(int p) {
    // The values run modulo 256: (10, 22) gives 70 + 286 + 1 = 357, stored as 101. Neighbours
    // differ by 7 along a row and by 13 down a column, so a copy that is off by one pixel shows.
    Page& page = PageNo(p);
    for (int y = 0; y < kScreenH; ++y)
      for (int x = 0; x < kScreenW; ++x) page[static_cast<std::size_t>(y * kScreenW + x)] = static_cast<std::uint8_t>(x * 7 + y * 13 + 1);
  }
  // Does no range check; the caller must pass a point on the page.
  static std::uint8_t Get(const Page& page, std::int64_t x, std::int64_t y) {
    return page[static_cast<std::size_t>(y * kScreenW + x)];
  }
};

// Images.

// Three columns, two rows; the 0 is transparent.
constexpr std::uint8_t kImage[] = {11, 12, 13,
                                   21, 0, 23};

TEST_F(BlitTest, ImageRowsGoUpFromTheCursorAndZeroIsTransparent) {
  // A background other than 0 tells a skipped pixel from one painted with 0.
  PageNo(0).fill(5);
  // The cursor marks the left end of the image's first row; the second row goes to y 19, above it.
  MoveTo(10, 20);
  DrawImage(kImage, 3, 2);
  EXPECT_EQ(At(10, 20), 11);
  EXPECT_EQ(At(11, 20), 12);
  EXPECT_EQ(At(12, 20), 13);
  EXPECT_EQ(At(10, 19), 21);
  EXPECT_EQ(At(11, 19), 5) << "transparent";
  EXPECT_EQ(At(12, 19), 23);
  // Six image bytes less the transparent one leave five changed pixels.
  EXPECT_EQ(Count(5), kPageBytes - 5);
}

TEST_F(BlitTest, MirroredImageReversesEachRowOverTheSameColumns) {
  // Mirroring does not move the image to the other side of the cursor: the row 11, 12, 13 still
  // covers columns 10 to 12, now as 13, 12, 11.
  MoveTo(10, 20);
  DrawImageMirrored(kImage, 3, 2);
  EXPECT_EQ(At(10, 20), 13);
  EXPECT_EQ(At(11, 20), 12);
  EXPECT_EQ(At(12, 20), 11);
  EXPECT_EQ(At(10, 19), 23);
  EXPECT_EQ(At(11, 19), 0);
  EXPECT_EQ(At(12, 19), 21);
  EXPECT_EQ(Count(0), kPageBytes - 5);
}

TEST_F(BlitTest, ImageIgnoresTheClipButMirroredImageKeepsToIt) {
  // Leaves out column 10 and row 20, so the whole first row of the image lies outside the clip and
  // the second loses its left column.
  SetClip(11, 319, 0, 19);
  MoveTo(10, 20);
  DrawImage(kImage, 3, 2);
  EXPECT_EQ(Count(0), kPageBytes - 5);

  PageNo(0).fill(0);
  DrawImageMirrored(kImage, 3, 2);
  EXPECT_EQ(At(12, 19), 21);
  EXPECT_EQ(Count(0), kPageBytes - 1) << "only (11..12, 19) is inside, and (11, 19) is transparent";
}

TEST_F(BlitTest, ImageHangingOffThePageShowsItsOnPagePart) {
  std::vector<std::uint8_t> image(4 * 4);
  // The pixel in column c of row r holds 4r + c + 1, so a value names its source. (319, 0) shows
  // column 1 of row 1, which is 4 + 1 + 1 = 6.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i + 1);
  MoveTo(318, 1);  // rows 1 and 0 on the page, columns 318 and 319
  DrawImage(image.data(), 4, 4);
  EXPECT_EQ(At(318, 1), 1);
  EXPECT_EQ(At(319, 1), 2);
  EXPECT_EQ(At(318, 0), 5);
  EXPECT_EQ(At(319, 0), 6);
  EXPECT_EQ(Count(0), kPageBytes - 4);

  PageNo(0).fill(0);
  MoveTo(-2, 201);  // rows 3 at 198, 2 at 199; columns 2 and 3 at x 0 and 1
  DrawImage(image.data(), 4, 4);
  EXPECT_EQ(At(0, 199), 11);
  EXPECT_EQ(At(1, 199), 12);
  EXPECT_EQ(At(0, 198), 15);
  EXPECT_EQ(At(1, 198), 16);
  EXPECT_EQ(Count(0), kPageBytes - 4);

  PageNo(0).fill(0);
  MoveTo(-2, 201);
  // Mirrored from x -2, page column 0 shows image column 1 and page column 1 shows column 0. Row 2
  // thus gives 10 and 9, and row 3 gives 14 and 13.
  DrawImageMirrored(image.data(), 4, 4);
  EXPECT_EQ(At(0, 199), 10);
  EXPECT_EQ(At(1, 199), 9);
  EXPECT_EQ(Count(0), kPageBytes - 4);
}

// Rectangle copies.

TEST_F(BlitTest, TransferPutsTheLowerLeftPixelAtTheNewPoint) {
  Pattern(1);
  // The rectangle's lower left pixel (10, 22) goes to (100, 50), a move of 90 columns and 28 rows.
  // Its four columns and three rows land on 100..103 and 48..50.
  TransferRect(10, 13, 20, 22, 100, 50, 1, 0);
  const Page& source = PageNo(1);
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) {
      const bool inTarget = x >= 100 && x <= 103 && y >= 48 && y <= 50;
      ASSERT_EQ(At(x, y), inTarget ? Get(source, x - 90, y - 28) : 0) << x << "," << y;
    }
}

// The result every copy must give: the source as it was, moved, cut to the page on both sides.
Page ExpectedCopy(const Page& source, const Page& target, Rect r, std::int64_t newX, std::int64_t newY) {
  // Reads from `source` and writes into a copy, so an overlap of the two places cannot disturb the
  // result.
  Page expected = target;
  // The move is measured from the rectangle as given, before it is cut to the page. Sums in 64
  // bits hold even INT_MAX - INT_MIN.
  const std::int64_t dx = newX - r.minX, dy = newY - r.maxY;
  const Rect onPage = Intersect(r, kFullPage);
  for (std::int64_t y = onPage.minY; y <= onPage.maxY; ++y)
    for (std::int64_t x = onPage.minX; x <= onPage.maxX; ++x)
      if (x + dx >= 0 && x + dx < kScreenW && y + dy >= 0 && y + dy < kScreenH)
        expected[static_cast<std::size_t>((y + dy) * kScreenW + x + dx)] =
            source[static_cast<std::size_t>(y * kScreenW + x)];
  return expected;
}

TEST_F(BlitTest, TransferWithinOnePageCopiesAsIfThroughABuffer) {
  struct Case {
    Rect r;
    int newX, newY;
  };
  // The moves go both ways along each axis, from one pixel to twenty, and most overlap their
  // source. A copy that walks in the wrong direction would read pixels it has already overwritten.
  const Case cases[] = {
      {{10, 109, 10, 89}, 11, 90},   {{10, 109, 10, 89}, 9, 88},  {{10, 109, 10, 89}, 30, 89},
      {{10, 109, 10, 89}, -10, 89},  {{10, 109, 10, 89}, 10, 99}, {{10, 109, 10, 89}, 10, 79},
      {{31, 275, 50, 172}, 34, 175}, {{0, 319, 0, 199}, 3, 196},  {{0, 319, 0, 199}, -5, 210},
  };
  for (const Case& c : cases) {
    Pattern(0);
    // Worked out before the call, which changes the very page it is worked out from.
    const Page expected = ExpectedCopy(PageNo(0), PageNo(0), c.r, c.newX, c.newY);
    TransferRect(c.r.minX, c.r.maxX, c.r.minY, c.r.maxY, c.newX, c.newY, 0, 0);
    EXPECT_TRUE(PageNo(0) == expected) << "to " << c.newX << "," << c.newY;
  }
}

TEST_F(BlitTest, TransferIsCutToThePageOnBothSides) {
  struct Case {
    Rect r;
    int newX, newY;
  };
  // In the first case the move is 300 - (-20) = 320 columns, so the source's on-page columns 0..30
  // would land on 320..350 and nothing is drawn. The last case has its left edge beyond its right
  // one and copies nothing either.
  const Case cases[] = {
      {{-20, 30, -10, 40}, 300, 190},          {{300, 400, 190, 250}, -50, 20},
      {{INT_MIN, INT_MAX, INT_MIN, INT_MAX}, 0, 199}, {{INT_MIN, INT_MAX, INT_MIN, INT_MAX}, INT_MAX, INT_MIN},
      {{0, 319, 0, 199}, INT_MIN, INT_MAX},    {{5, 10, 5, 10}, -100000, 100000},
      {{100000, 100010, 5, 10}, 0, 10},        {{10, 5, 5, 10}, 0, 10},
  };
  for (const Case& c : cases) {
    Pattern(1);
    PageNo(0).fill(0);
    const Page expected = ExpectedCopy(PageNo(1), PageNo(0), c.r, c.newX, c.newY);
    TransferRect(c.r.minX, c.r.maxX, c.r.minY, c.r.maxY, c.newX, c.newY, 1, 0);
    EXPECT_TRUE(PageNo(0) == expected) << c.r.minX << ".." << c.r.maxX << " to " << c.newX << "," << c.newY;
  }
}

TEST_F(BlitTest, TransferBetweenMissingPagesDoesNothing) {
  Pattern(0);
  const Page before = PageNo(0);
  // Page 7 is missing, first as the source, then as the target. The third call names two numbers,
  // -1 and 64, that must not be used to look up a page.
  TransferRect(0, 10, 0, 10, 20, 30, 7, 0);
  TransferRect(0, 10, 0, 10, 20, 30, 0, 7);
  TransferRect(0, 10, 0, 10, 20, 30, -1, 64);
  EXPECT_TRUE(PageNo(0) == before);
  // A missing target is left missing, not created for the copy.
  EXPECT_EQ(Kit().pages[7], nullptr);
}

TEST_F(BlitTest, RestoreCopiesTheHiddenPageToTheSamePlaceOnTheActivePage) {
  Pattern(1);
  Kit().hiddenPage = 1;
  RestoreRect(40, 60, 70, 80);
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) {
      const bool inside = x >= 40 && x <= 60 && y >= 70 && y <= 80;
      ASSERT_EQ(At(x, y), inside ? Get(PageNo(1), x, y) : 0) << x << "," << y;
    }
}

// Scrolling.

TEST_F(BlitTest, ScrollMovesRowsDownOrUpAndWrapsOrFills) {
  constexpr Rect r{10, 19, 20, 29};  // ten rows
  constexpr int height = 10;
  struct Case {
    int jump, type;
  };
  // Type 0 wraps rows round and type 1 fills the freed rows with the current colour. Jumps of
  // nothing, of the full height and of more than it are the edge cases for both.
  const Case cases[] = {{1, 0},  {-1, 0}, {3, 0},  {-3, 0}, {0, 0},  {10, 0}, {13, 0}, {-27, 0}, {INT_MIN, 0},
                        {1, 1},  {-1, 1}, {3, 1},  {-3, 1}, {0, 1},  {10, 1}, {-10, 1}, {25, 1}, {INT_MAX, 1}};
  for (const Case& c : cases) {
    PageNo(0).fill(0);
    for (int y = r.minY; y <= r.maxY; ++y)
      for (int x = r.minX; x <= r.maxX; ++x) At(x, y) = static_cast<std::uint8_t>(100 + y - r.minY);
    // The rows hold 100 to 109, so the fill colour 7 cannot be taken for a moved row.
    SetColor(7);
    ScrollRect(r.minX, r.maxX, r.minY, r.maxY, c.jump, c.type);
    for (int y = 0; y < kScreenH; ++y)
      for (int x = 0; x < kScreenW; ++x) {
        std::uint8_t expected = 0;
        if (Contains(r, x, y)) {
          // The row this pixel must have come from. The subtraction is done in 64 bits, since
          // taking INT_MIN away would overflow an int.
          std::int64_t from = (y - r.minY) - std::int64_t{c.jump};
          // The remainder keeps the sign of a negative number, hence the added height. A jump of 3
          // puts row -3, which is 7, at the top; a jump of -27 puts row 27 there, which is 7 as
          // well.
          if (c.type == 0) from = ((from % height) + height) % height;
          expected = from >= 0 && from < height ? static_cast<std::uint8_t>(100 + from) : 7;
        }
        ASSERT_EQ(At(x, y), expected) << "jump " << c.jump << " type " << c.type << " at " << x << "," << y;
      }
  }
}

TEST_F(BlitTest, ScrollOfARectHangingOffThePageScrollsItsOnPagePart) {
  for (int y = 0; y < kScreenH; ++y) At(0, y) = static_cast<std::uint8_t>(y);
  // The rectangle is cut to column 0 and rows 190..199 first, and the wrap then uses those ten
  // rows. With the full height up to 300, row 190 would take its value from a row off the page.
  ScrollRect(-5, 0, 190, 300, 1, 0);  // rows 190..199 wrap
  EXPECT_EQ(At(0, 190), 199);
  EXPECT_EQ(At(0, 191), 190);
  EXPECT_EQ(At(0, 199), 198);
  EXPECT_EQ(At(0, 189), 189);
}

// Dissolve.

TEST_F(BlitTest, DissolveTurnsEveryPixelOfTheVisualPage) {
  Pattern(0);
  Pattern(1);
  const Page active = PageNo(1);
  // Active and visual page differ here, so drawing on the wrong one shows on both.
  Kit().activePage = 1;
  Kit().visualPage = 0;
  SetColor(0);
  DissolveFill(0);
  EXPECT_EQ(Count(0, 0), kPageBytes);
  EXPECT_TRUE(PageNo(1) == active) << "the active page is not the one dissolved";
}

// A host that runs every stall's sleep through a callback.
class SleepWatcher : public Host {
 public:
  explicit SleepWatcher(std::function<void()> onSleep) : onSleep_(std::move(onSleep)) {}
  std::int64_t NowMicros() override { return 0; }
  CalendarStart Start() const override { return {}; }
  void Pump() override {}
  void Idle(std::int64_t) override {}
  // NowMicros stays at 0, so a stall has to be a single call of Sleep; code that waited for the
  // clock to move would not come back.
  void Sleep(std::int64_t) override { onSleep_(); }
  bool DisplayAvailable() override { return true; }
  bool OpenDisplay() override { return true; }
  void CloseDisplay() override {}
  void WarpPointer(int, int) override {}
  int MouseButtons() override { return 2; }
  std::int64_t PageMemory() override { return 0; }

 private:
  std::function<void()> onSleep_;
};

// The pixels changed at the first stalls of one dissolve, as indexes into the page.
std::vector<std::vector<int>> FirstSteps(int steps, int& stalls) {
  // A cleared page lets any non-zero pixel count as dissolved, so the caller must set a colour
  // other than 0.
  Kit().pages[0]->fill(0);
  std::vector<bool> seen(kPageBytes, false);
  std::vector<std::vector<int>> changes;
  stalls = 0;
  SleepWatcher host([&] {
    ++stalls;
    // Stalls are counted to the end, but only the first `steps` of them scan the page, since each
    // scan goes over all its pixels.
    if (static_cast<int>(changes.size()) >= steps) return;
    std::vector<int>& now = changes.emplace_back();
    for (int i = 0; i < kPageBytes; ++i)
      if ((*Kit().pages[0])[static_cast<std::size_t>(i)] != 0 && !seen[static_cast<std::size_t>(i)]) {
        seen[static_cast<std::size_t>(i)] = true;
        now.push_back(i);
      }
  });
  Platform::Get().Attach(&host, nullptr);
  DissolveFill(1);
  // The host lives on this function's stack and must be detached before it goes.
  Platform::Get().Attach(nullptr, nullptr);
  return changes;
}

TEST_F(BlitTest, DissolveStallsAfterEachPairInAFixedScatteredOrder) {
  SetColor(9);
  int stalls = 0;
  const auto first = FirstSteps(64, stalls);
  // Two pixels a stall, and a stall after the last pair too.
  EXPECT_EQ(stalls, kPageBytes / 2);
  EXPECT_EQ(Count(9), kPageBytes);
  std::vector<int> rows;
  for (const std::vector<int>& step : first) {
    // Fatal, because the checks below read both entries.
    ASSERT_EQ(step.size(), 2u);
    EXPECT_EQ(step[0] % 2, 0) << "pairs start on even columns";
    EXPECT_EQ(step[1], step[0] + 1);
    rows.push_back(step[0] / kScreenW);
  }
  std::sort(rows.begin(), rows.end());
  // Sorting first puts equal rows side by side, so unique and erase leave each row once. The 64
  // pairs must touch more than 16 rows.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  EXPECT_GT(rows.size(), 16u) << "the first pairs are scattered over the screen";
  EXPECT_EQ(FirstSteps(64, stalls), first) << "the same order every time";
}

// Wild arguments never write outside the page (the sanitizer build checks that) and change
// only what lies on it.
TEST_F(BlitTest, WildArgumentsStayOnThePage) {
  const std::vector<std::uint8_t> image(64, 3);
  struct Case {
    std::string name;
    std::function<void()> op;
    // How many pixels hold colour 3 afterwards, counted on a page that starts empty.
    int changed;
  };
  // At (316, 3) the 8 by 8 image keeps columns 316..319 and rows 3..0, 4 * 4 = 16 pixels. At
  // INT_MAX - 3 the later columns would overflow an int and must not come round to the page. The
  // wrapping scroll moves its one pixel but neither loses nor doubles it.
  const Case cases[] = {
      {"image", [&] { MoveTo(INT_MAX, INT_MIN); DrawImage(image.data(), 8, 8); }, 0},
      {"image far", [&] { MoveTo(-100000, 100000); DrawImageMirrored(image.data(), 8, 8); }, 0},
      {"image edge", [&] { MoveTo(INT_MAX - 3, 3); DrawImage(image.data(), 8, 8); }, 0},
      {"image corner", [&] { MoveTo(316, 3); DrawImage(image.data(), 8, 8); }, 16},
      {"image empty", [&] { DrawImage(image.data(), 0, 8); DrawImage(image.data(), -8, -8); DrawImage(nullptr, 8, 8); }, 0},
      {"scroll", [] { At(0, 0) = 3; ScrollRect(INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN, 0); }, 1},
      {"scroll fill", [] { ScrollRect(-100000, 100000, -100000, 100000, INT_MAX, 1); }, kPageBytes},
      {"restore", [] { Kit().hiddenPage = 1; PageNo(1).fill(3); RestoreRect(INT_MIN, INT_MAX, INT_MIN, INT_MAX); }, kPageBytes},
  };
  for (const Case& c : cases) {
    Platform::Get().Reset();
    // A new page starts as all zeros, so pixels left by the case before are not counted again.
    Kit().pages[0] = std::make_unique<Page>();
    SetColor(3);
    c.op();
    EXPECT_EQ(Count(3), c.changed) << c.name;
  }
}

}  // namespace
}  // namespace kit
