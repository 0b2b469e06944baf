// Rectangles, boxes, points, lines, ellipses and the flood fill of the kit.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/kit/kit.h"

namespace kit {
namespace {

using fixtures::KitFixture;

// A clip of 100 columns by 80 rows, away from the page's edges, so each of its four sides can be
// overstepped.
constexpr Rect kClip{100, 199, 50, 129};

class DrawTest : public KitFixture {};

TEST_F(DrawTest, FillRectIgnoresClipAndFillRectClippedKeepsToIt) {
  SetClip(kClip.minX, kClip.maxX, kClip.minY, kClip.maxY);
  SetColor(7);
  // This rectangle sticks out of the clip on the left and at the top. Unclipped it keeps 90..120
  // and 40..60; clipped it starts at column 100 and row 50.
  FillRect(90, 120, 40, 60);
  ExpectOnly({90, 120, 40, 60}, 7);

  Kit().pages[0]->fill(0);
  FillRectClipped(90, 120, 40, 60);
  ExpectOnly({100, 120, 50, 60}, 7);
}

TEST_F(DrawTest, ClipBeyondThePageIsCutToThePage) {
  SetClip(-50, 500, -50, 500);
  // The clip is cut to the page when something is drawn, not when it is set, so reading it back
  // gives the numbers passed in.
  EXPECT_EQ(Kit().clip.minX, -50) << "kept as given";
  SetColor(3);
  FillRectClipped(-10, 10, 190, 400);
  ExpectOnly({0, 10, 190, 199}, 3);
}

TEST_F(DrawTest, InvertedRectanglesDrawNothing) {
  SetColor(5);
  // The first call has its columns the wrong way round and the second its rows. Such a rectangle
  // is empty; its edges are not swapped.
  FillRect(20, 10, 0, 5);
  FillRectClipped(0, 5, 20, 10);
  SetBoxDepth(1, 1);
  DrawBox(20, 10, 20, 10);
  EXPECT_EQ(Count(0), kPageBytes);
}

TEST_F(DrawTest, SetColorKeepsTheLowByte) {
  // 265 is 0x109, whose low byte is 9.
  SetColor(256 + 9);
  EXPECT_EQ(Kit().colour, 9);
  PlotPoint(0, 0);
  EXPECT_EQ(At(0, 0), 9);
}

TEST_F(DrawTest, BoxIsAFrameOfTheSetDepthInsideTheRect) {
  struct Case {
    // `rows` is the thickness of the top and bottom bars and `columns` that of the two sides.
    int rows, columns;
    Rect rect;
  };
  // A depth of 0 leaves out one pair of bars: {0, 2} draws just the sides. Depth 50 is more than
  // the 26 by 16 rectangle holds, so the bars meet and fill it without going outside.
  const Case cases[] = {{6, 4, {27, 279, 44, 176}}, {1, 1, {10, 13, 10, 12}}, {2, 3, {5, 30, 5, 20}},
                        {0, 2, {5, 30, 5, 20}},     {3, 0, {5, 30, 5, 20}},   {50, 50, {5, 30, 5, 20}}};
  for (const Case& c : cases) {
    Kit().pages[0]->fill(0);
    SetColor(8);
    SetBoxDepth(c.rows, c.columns);
    DrawBox(c.rect.minX, c.rect.maxX, c.rect.minY, c.rect.maxY);
    // Mismatches are summed, so a bad case fails once and not for each of its pixels.
    int wrong = 0;
    for (int y = 0; y < kScreenH; ++y)
      for (int x = 0; x < kScreenW; ++x) {
        const bool frame = Contains(c.rect, x, y) && (y < c.rect.minY + c.rows || y > c.rect.maxY - c.rows ||
                                                      x < c.rect.minX + c.columns || x > c.rect.maxX - c.columns);
        wrong += At(x, y) != (frame ? 8 : 0) ? 1 : 0;
      }
    EXPECT_EQ(wrong, 0) << "depth " << c.rows << "x" << c.columns;
  }
}

TEST_F(DrawTest, BoxIsClipped) {
  SetClip(0, 319, 0, 10);
  SetColor(4);
  SetBoxDepth(2, 2);
  // The lower bar would be rows 19 and 20, below the clip. What is left is the upper bar, rows 5
  // and 6, and the sides down to row 10; the cut edge gets no bar of its own.
  DrawBox(0, 9, 5, 20);
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) {
      const bool frame = x <= 9 && y >= 5 && y <= 10 && (y <= 6 || x <= 1 || x >= 8);
      ASSERT_EQ(At(x, y), frame ? 4 : 0) << x << "," << y;
    }
}

TEST_F(DrawTest, PointIsClippedAndReadPixelReadsTheWholePage) {
  SetClip(kClip.minX, kClip.maxX, kClip.minY, kClip.maxY);
  SetColor(12);
  PlotPoint(100, 50);
  // One column left of the clip, and on the next line one row below it, so both edges are tested
  // at their first outside pixel.
  PlotPoint(99, 50);
  PlotPoint(100, 130);
  EXPECT_EQ(Count(12), 1);
  EXPECT_EQ(ReadPixel(100, 50), 12);
  At(0, 0) = 33;
  EXPECT_EQ(ReadPixel(0, 0), 33) << "outside the clip";
  At(319, 199) = 34;
  EXPECT_EQ(ReadPixel(319, 199), 34);
  // Off the page the answer is 0, the same as for a black pixel, so a caller cannot tell the two
  // apart.
  for (const auto& [x, y] : {std::pair{-1, 0}, {320, 0}, {0, -1}, {0, 200}, {INT_MIN, INT_MAX}})
    EXPECT_EQ(ReadPixel(x, y), 0) << x << "," << y;
}

TEST_F(DrawTest, OperationsOnAMissingPageDoNothing) {
  // Page 1 does not exist here. The calls must neither create it nor fall back to page 0.
  Kit().activePage = 1;
  SetColor(9);
  FillRect(0, 319, 0, 199);
  PlotPoint(5, 5);
  MoveTo(10, 10);
  DrawLineTo(100, 100);
  DrawCircle(20);
  FloodFill(50, 50);
  EXPECT_EQ(ReadPixel(5, 5), 0);
  EXPECT_EQ(Count(0), kPageBytes) << "page 0 untouched";
}

// Lines.

std::vector<std::pair<int, int>> LitPixels(std::uint8_t colour) {
  // Collects row by row from the top, each row from the left, so a result can be compared with a
  // list written in that order. It looks at page 0, whichever page is active.
  std::vector<std::pair<int, int>> lit;
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x)
      if ((*Kit().pages[0])[static_cast<std::size_t>(y * kScreenW + x)] == colour) lit.emplace_back(x, y);
  return lit;
}

TEST_F(DrawTest, LineIncludesBothEndsAndMovesTheCursor) {
  SetColor(2);
  MoveTo(10, 20);
  DrawLineTo(13, 20);
  EXPECT_EQ(LitPixels(2), (std::vector<std::pair<int, int>>{{10, 20}, {11, 20}, {12, 20}, {13, 20}}));
  EXPECT_EQ(Kit().cursorX, 13);
  EXPECT_EQ(Kit().cursorY, 20);
  // Starts where the last line ended, at (13, 20), which is lit already. It adds rows 21 and 22,
  // making 4 + 2 = 6.
  DrawLineTo(13, 22);
  EXPECT_EQ(Count(2), 6);
  MoveTo(50, 50);
  DrawLineTo(50, 50);
  EXPECT_EQ(At(50, 50), 2) << "a line to the cursor is one point";
}

TEST_F(DrawTest, LineStepsOnePixelAlongTheLongerAxis) {
  struct Case {
    int x0, y0, x1, y1;
  };
  // Lines that run along either axis and in either direction, among them one that goes left and
  // one that goes up.
  const Case cases[] = {{0, 0, 319, 199}, {319, 0, 0, 199}, {10, 190, 40, 5}, {200, 30, 20, 37}, {5, 5, 9, 100}};
  for (const Case& c : cases) {
    Kit().pages[0]->fill(0);
    SetColor(1);
    MoveTo(c.x0, c.y0);
    DrawLineTo(c.x1, c.y1);
    const int dx = std::abs(c.x1 - c.x0), dy = std::abs(c.y1 - c.y0);
    const auto lit = LitPixels(1);
    // One pixel for each step of the longer axis and one for the start: 320 for the line from (0,
    // 0) to (319, 199).
    ASSERT_EQ(static_cast<int>(lit.size()), std::max(dx, dy) + 1) << c.x0 << "," << c.y0;
    // Each pixel lies within half a pixel of the true line along the shorter axis.
    for (const auto& [x, y] : lit) {
      // Choosing the longer axis also keeps the divisor from being 0.
      if (dx >= dy) {
        const double exact = c.y0 + (c.y1 - c.y0) * double(x - c.x0) / (c.x1 - c.x0);
        // Exactly one half is let through, so a tie may be rounded either way.
        EXPECT_LE(std::abs(y - exact), 0.5) << x << "," << y;
      } else {
        const double exact = c.x0 + (c.x1 - c.x0) * double(y - c.y0) / (c.y1 - c.y0);
        EXPECT_LE(std::abs(x - exact), 0.5) << x << "," << y;
      }
    }
  }
}

TEST_F(DrawTest, ClippedLineIsTheWholeLineCutToTheClip) {
  struct Case {
    int x0, y0, x1, y1;
  };
  const Case cases[] = {{0, 0, 319, 199}, {0, 199, 319, 0}, {90, 40, 210, 140}, {150, 0, 160, 199},
                        {0, 90, 319, 91}, {120, 60, 180, 100}, {300, 10, 20, 180}};
  for (const Case& c : cases) {
    Kit().pages[0]->fill(0);
    // The round before left the small clip in place, and the reference line has to be drawn whole.
    SetClip(0, 319, 0, 199);
    SetColor(1);
    MoveTo(c.x0, c.y0);
    DrawLineTo(c.x1, c.y1);
    const Page whole = *Kit().pages[0];
    Kit().pages[0]->fill(0);
    SetClip(kClip.minX, kClip.maxX, kClip.minY, kClip.maxY);
    MoveTo(c.x0, c.y0);
    // Drawn from the same far end as before. A line that started afresh at the clip's edge would
    // round differently and could be a pixel off from the whole one.
    DrawLineTo(c.x1, c.y1);
    int wrong = 0;
    for (int y = 0; y < kScreenH; ++y)
      for (int x = 0; x < kScreenW; ++x)
        wrong += At(x, y) != (Contains(kClip, x, y) ? whole[static_cast<std::size_t>(y * kScreenW + x)] : 0);
    EXPECT_EQ(wrong, 0) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
  }
}

TEST_F(DrawTest, LineBetweenFarPointsDrawsItsVisiblePartExactly) {
  SetColor(6);
  MoveTo(-100000, -62500);  // through (0, 0) with slope 5/8
  DrawLineTo(100000, 62500);
  int expected = 0;
  for (int x = 0; x < kScreenW; ++x) {
    // Rounds 5x/8 to the nearest row, halves up: x = 4 is 2.5 and gives 24 / 8 = 3. The last
    // column gives 1599 / 8 = 199, still on the page, so 320 pixels are expected.
    const int y = (5 * x + 4) / 8;
    if (y >= kScreenH) continue;
    ++expected;
    EXPECT_EQ(At(x, y), 6) << x;
  }
  EXPECT_EQ(Count(6), expected);

  Kit().pages[0]->fill(0);
  // The two ends are 2^32 - 1 apart on both axes, more than an int holds, yet the part on the page
  // must be the exact diagonal. It leaves through the bottom row, hence kScreenH pixels.
  MoveTo(INT_MIN, INT_MIN);
  DrawLineTo(INT_MAX, INT_MAX);
  for (int i = 0; i < kScreenH; ++i) EXPECT_EQ(At(i, i), 6) << i;
  EXPECT_EQ(Count(6), kScreenH);
  // The cursor goes to the end that was asked for, not to the last pixel drawn.
  EXPECT_EQ(Kit().cursorX, INT_MAX);
}

// Ellipses and circles.

constexpr int kCx = 160, kCy = 100;

// Starts inside out, so the first pixel sets all four edges. If no pixel has the colour it stays
// that way.
struct Extent {
  int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
};

Extent ExtentOf(std::uint8_t colour) {
  Extent e;
  for (const auto& [x, y] : LitPixels(colour)) {
    e.minX = std::min(e.minX, x);
    e.maxX = std::max(e.maxX, x);
    e.minY = std::min(e.minY, y);
    e.maxY = std::max(e.maxY, y);
  }
  return e;
}

TEST_F(DrawTest, CircleSpansRColumnsAndFiveSixthsAsManyRowsEachSide) {
  // r -> rows each side: 5r/6 to the nearest, halves up.
  const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {6, 5}, {9, 8}, {12, 10}, {80, 67}, {99, 83}};
  // For r = 4 the rows are 20 / 6 = 3.33, so 3. For r = 9 they are 7.5, so 8, and for r = 99 they
  // are 82.5, so 83. The columns stay at exactly r.
  for (const auto& [r, rows] : cases) {
    Kit().pages[0]->fill(0);
    SetColor(3);
    MoveTo(kCx, kCy);
    DrawCircle(r);
    const Extent e = ExtentOf(3);
    EXPECT_EQ(e.minX, kCx - r) << r;
    EXPECT_EQ(e.maxX, kCx + r) << r;
    EXPECT_EQ(e.minY, kCy - rows) << r;
    EXPECT_EQ(e.maxY, kCy + rows) << r;
  }
}

TEST_F(DrawTest, EllipseOutlineFollowsTheTrueCurve) {
  const std::pair<int, int> cases[] = {{30, 20}, {20, 30}, {50, 3}, {3, 50}, {40, 1}, {1, 40}, {80, 67}, {2, 2}};
  for (const auto& [rx, ry] : cases) {
    Kit().pages[0]->fill(0);
    SetColor(4);
    MoveTo(kCx, kCy);
    DrawEllipse(rx, ry);
    const auto lit = LitPixels(4);
    std::vector<std::pair<double, double>> curve;
    // Even for the 80 by 67 ellipse, some 460 pixels round, the 4000 points lie about an eighth of
    // a pixel apart, so distance to the nearest point stands for distance to the curve.
    for (int i = 0; i < 4000; ++i) {
      const double t = i * 2 * M_PI / 4000;
      curve.emplace_back(kCx + rx * std::cos(t), kCy + ry * std::sin(t));
    }
    auto near = [](double ax, double ay, double bx, double by, double limit) {
      return (ax - bx) * (ax - bx) + (ay - by) * (ay - by) <= limit * limit;
    };
    // No pixel strays from the curve ...
    for (const auto& pixel : lit) {
      // A pixel rounded by half on both axes is 0.71 from the true point; the limit of 0.8 leaves
      // room for that and for the spacing of the points.
      const bool onCurve = std::any_of(curve.begin(), curve.end(), [&](const auto& c) {
        return near(pixel.first, pixel.second, c.first, c.second, 0.8);
      });
      EXPECT_TRUE(onCurve) << rx << "x" << ry << " pixel " << pixel.first - kCx << "," << pixel.second - kCy;
    }
    // ... and the curve has no gaps: a lit pixel lies within one pixel of every point of it.
    for (const auto& [cx, cy] : curve) {
      bool covered = false;
      // A pixel within 1.0 of the point must lie in this small box, so the rest of the page need
      // not be searched.
      for (int y = static_cast<int>(std::floor(cy)) - 1; y <= static_cast<int>(std::ceil(cy)) + 1; ++y)
        for (int x = static_cast<int>(std::floor(cx)) - 1; x <= static_cast<int>(std::ceil(cx)) + 1; ++x)
          covered = covered || (At(x, y) == 4 && near(x, y, cx, cy, 1.0));
      ASSERT_TRUE(covered) << rx << "x" << ry << " curve " << cx - kCx << "," << cy - kCy;
    }
  }
}

TEST_F(DrawTest, EllipseIsSymmetricAboutTheCursor) {
  for (const auto& [rx, ry] : {std::pair{37, 11}, {5, 29}, {64, 53}}) {
    Kit().pages[0]->fill(0);
    SetColor(5);
    MoveTo(kCx, kCy);
    DrawEllipse(rx, ry);
    for (const auto& [x, y] : LitPixels(5)) {
      // The mirror image about the centre: with rx 37 the leftmost column 160 - 37 = 123 answers
      // to 320 - 123 = 197.
      EXPECT_EQ(At(2 * kCx - x, y), 5) << rx << "x" << ry;
      EXPECT_EQ(At(x, 2 * kCy - y), 5) << rx << "x" << ry;
    }
  }
}

TEST_F(DrawTest, ZeroRadiiGiveALineOrAPoint) {
  struct Case {
    int rx, ry;
    Rect expected;
  };
  // Radii 5 and 0 give the row from 155 to 165, 0 and 4 a column of nine pixels, and two zeros the
  // cursor's own pixel.
  const Case cases[] = {{5, 0, {kCx - 5, kCx + 5, kCy, kCy}}, {0, 4, {kCx, kCx, kCy - 4, kCy + 4}}, {0, 0, {kCx, kCx, kCy, kCy}}};
  for (const Case& c : cases) {
    Kit().pages[0]->fill(0);
    SetColor(9);
    MoveTo(kCx, kCy);
    DrawEllipse(c.rx, c.ry);
    ExpectOnly(c.expected, 9);
  }
  Kit().pages[0]->fill(0);
  // Relies on the cursor still being at the centre: an ellipse leaves it where it was.
  DrawCircle(0);
  ExpectOnly({kCx, kCx, kCy, kCy}, 9);
}

TEST_F(DrawTest, NegativeRadiiCountAsTheirSize) {
  SetColor(7);
  MoveTo(kCx, kCy);
  DrawEllipse(23, 14);
  DrawCircle(40);
  const Page positive = *Kit().pages[0];
  Kit().pages[0]->fill(0);
  // Drawn over the same centre without another MoveTo, in the same order as the positive pair, so
  // that the two pages can be compared whole.
  DrawEllipse(-23, -14);
  DrawCircle(-40);
  EXPECT_TRUE(*Kit().pages[0] == positive);
}

TEST_F(DrawTest, EllipseIsClipped) {
  SetClip(kClip.minX, kClip.maxX, kClip.minY, kClip.maxY);
  SetColor(2);
  // With the centre on the clip's upper left corner, about a quarter of the outline is inside and
  // the rest must be cut off.
  MoveTo(kClip.minX, kClip.minY);
  DrawEllipse(30, 20);
  const auto lit = LitPixels(2);
  EXPECT_FALSE(lit.empty());
  for (const auto& [x, y] : lit) EXPECT_TRUE(Contains(kClip, x, y)) << x << "," << y;
}

// The pod discs and red-pixel circles of the tests are filled from the centre: no fill may leak.
TEST_F(DrawTest, CircleOutlineHoldsAFloodFillFromItsCentre) {
  for (int r = 2; r <= 60; ++r) {
    Kit().pages[0]->fill(0);
    SetColor(1);
    MoveTo(kCx, kCy);
    DrawCircle(r);
    SetColor(2);
    // A single gap in the outline would let the fill run out to the edges of the page, which the
    // extent then shows.
    FloodFill(kCx, kCy);
    const Extent e = ExtentOf(2);
    EXPECT_GT(e.minX, kCx - r) << r;
    EXPECT_LT(e.maxX, kCx + r) << r;
    EXPECT_GT(e.minY, kCy - r) << r;
    EXPECT_LT(e.maxY, kCy + r) << r;
  }
}

// Flood fill.

// The 4-connected area of the seed's colour inside the clip, by breadth-first search.
std::vector<bool> Reference(const Page& page, int sx, int sy, Rect clip) {
  // The seed must lie inside the clip and the clip inside the page. A pixel is marked when it is
  // queued, not when it is taken out, so none is queued twice.
  std::vector<bool> in(kPageBytes, false);
  const std::uint8_t target = page[static_cast<std::size_t>(sy * kScreenW + sx)];
  std::vector<std::pair<int, int>> queue{{sx, sy}};
  in[static_cast<std::size_t>(sy * kScreenW + sx)] = true;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    // Copies the pair: queue grows inside this loop, and a reference into it would dangle once the
    // vector moves its storage.
    const auto [x, y] = queue[i];
    for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
      const auto at = static_cast<std::size_t>(ny * kScreenW + nx);
      // The clip test has to come first. For a neighbour off the page `at` is no valid index, and
      // for x = -1 it would name a pixel of the row above.
      if (!Contains(clip, nx, ny) || in[at] || page[at] != target) continue;
      in[at] = true;
      queue.emplace_back(nx, ny);
    }
  }
  return in;
}

TEST_F(DrawTest, FloodFillMatchesTheConnectedAreaOnNoise) {
  // A fixed seed makes the same noise on every run, so a failure can be repeated.
  std::mt19937 random(1234);
  for (const Rect clip : {kFullPage, kClip}) {
    for (int round = 0; round < 4; ++round) {
      Page& page = *Kit().pages[0];
      // About 62 in 100 pixels stay open, a little more than the 59 or so at which open squares
      // join up across a large grid. The areas are therefore large, winding and full of dead ends.
      for (auto& v : page) v = random() % 100 < 38 ? 1 : 0;  // walls of colour 1 in a field of 0
      SetClip(clip.minX, clip.maxX, clip.minY, clip.maxY);
      const int sx = clip.minX + 10, sy = clip.minY + 10;
      // The seed may have come out as a wall, so it is opened, and this before the copy and the
      // reference are taken.
      page[static_cast<std::size_t>(sy * kScreenW + sx)] = 0;
      const Page before = page;
      const std::vector<bool> expected = Reference(before, sx, sy, clip);
      SetColor(9);
      FloodFill(sx, sy);
      int wrong = 0;
      // Checks both ways: every connected pixel has turned to 9, and the walls and cut-off pockets
      // hold what they held before.
      for (std::size_t i = 0; i < page.size(); ++i) wrong += page[i] != (expected[i] ? 9 : before[i]) ? 1 : 0;
      EXPECT_EQ(wrong, 0) << "round " << round;
    }
  }
}

TEST_F(DrawTest, FloodFillCoversTheWholeScreen) {
  SetColor(200);
  FloodFill(123, 45);
  EXPECT_EQ(Count(200), kPageBytes);
}

TEST_F(DrawTest, FloodFillDoesNotCrossADiagonal) {
  // The line is a staircase whose pixels touch at their corners alone. A fill that stepped
  // diagonally would slip from (1, 0) to (0, 1) between two of them.
  SetColor(1);
  MoveTo(0, 0);
  DrawLineTo(199, 199);
  SetColor(2);
  FloodFill(100, 0);  // above the diagonal
  EXPECT_EQ(At(0, 1), 0);
  EXPECT_EQ(At(0, 199), 0);
  EXPECT_EQ(At(319, 0), 2);
  // The line ends at (199, 199) on the bottom row, so the right part of the page belongs to the
  // side above it, down to this corner.
  EXPECT_EQ(At(319, 199), 2);
}

TEST_F(DrawTest, FloodFillStopsAtTheClip) {
  SetClip(kClip.minX, kClip.maxX, kClip.minY, kClip.maxY);
  SetColor(3);
  // The page is empty, so nothing but the clip can stop the fill, and it must fill the clip to its
  // edges.
  FloodFill(150, 100);
  ExpectOnly(kClip, 3);
}

TEST_F(DrawTest, FloodFillReturnsAtOnceOnTheCurrentColourOrOutsideTheClip) {
  SetColor(0);
  FloodFill(10, 10);  // the seed already has the colour: must not loop
  EXPECT_EQ(Count(0), kPageBytes);
  SetColor(5);
  SetClip(kClip.minX, kClip.maxX, kClip.minY, kClip.maxY);
  FloodFill(10, 10);
  // These seeds are off the page as well as outside the clip, so the clip has to be tested before
  // the seed's pixel is read.
  FloodFill(-1, 100);
  FloodFill(INT_MAX, INT_MIN);
  EXPECT_EQ(Count(0), kPageBytes);
}

// Wild arguments: nothing outside the clip changes, and nothing outside the page is written
// (the sanitizer build checks the latter).
TEST_F(DrawTest, WildArgumentsStayInsideTheClip) {
  // Extremes chosen so that a width, a box's depth added to an edge or a squared radius would
  // overflow an int. Others, such as "line far", do cross the clip and must be cut on both sides
  // of it.
  const std::vector<std::pair<std::string, std::function<void()>>> ops = {
      {"fill clipped", [] { FillRectClipped(INT_MIN, INT_MAX, INT_MIN, INT_MAX); }},
      {"fill clipped far", [] { FillRectClipped(-100000, -99000, 100000, 200000); }},
      {"box", [] { SetBoxDepth(INT_MAX, INT_MAX); DrawBox(INT_MIN, INT_MAX, INT_MIN, INT_MAX); }},
      {"box deep", [] { SetBoxDepth(INT_MIN, 3); DrawBox(-100000, 100000, -100000, 100000); }},
      {"box edges", [] { SetBoxDepth(100000, 100000); DrawBox(INT_MIN, 150, 60, INT_MAX); }},
      {"point", [] { PlotPoint(INT_MIN, INT_MAX); PlotPoint(100000, -100000); }},
      {"line", [] { MoveTo(INT_MAX, INT_MIN); DrawLineTo(INT_MIN, INT_MAX); }},
      {"line far", [] { MoveTo(-100000, 60); DrawLineTo(100000, 120); }},
      {"line one side", [] { MoveTo(INT_MIN, 0); DrawLineTo(INT_MIN + 5, 199); }},
      {"circle", [] { MoveTo(150, 90); DrawCircle(INT_MAX); DrawCircle(INT_MIN); DrawCircle(100000); }},
      {"ellipse", [] { MoveTo(INT_MAX, INT_MIN); DrawEllipse(INT_MAX, INT_MIN); }},
      {"ellipse near", [] { MoveTo(150 - 32767, 90); DrawEllipse(32767, 40000); }},
      {"fill", [] { FloodFill(150, 90); }},
  };
  for (const auto& [name, op] : ops) {
    // Each operation starts from a reset platform and a new page, so a stray pixel is put down to
    // the operation that drew it.
    Platform::Get().Reset();
    Kit().pages[0] = std::make_unique<Page>();
    SetClip(kClip.minX, kClip.maxX, kClip.minY, kClip.maxY);
    SetColor(1);
    op();
    for (int y = 0; y < kScreenH; ++y)
      for (int x = 0; x < kScreenW; ++x) {
        // What happens inside the clip is left open here; pixels outside it must still be 0.
        if (!Contains(kClip, x, y)) {
          ASSERT_EQ(At(x, y), 0) << name << " at " << x << "," << y;
        }
      }
  }
}

TEST_F(DrawTest, WildUnclippedFillsStayOnThePage) {
  SetColor(1);
  FillRect(INT_MIN, INT_MAX, INT_MIN, INT_MAX);
  EXPECT_EQ(Count(1), kPageBytes);
  Kit().pages[0]->fill(0);
  // Of this rectangle only the last row, 199, lies on the page, over its full width.
  FillRect(-100000, 100000, 199, 100000);
  ExpectOnly({0, 319, 199, 199}, 1);
}

}  // namespace
}  // namespace kit
