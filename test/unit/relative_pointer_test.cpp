// The pointer a locked mouse or a touchpad drives: motion scaled from the page to the picture,
// fractions carried, the edges held, and a finger's touches told apart as drags and taps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/display/relative_pointer.h"
#include "platform/display/touch_pad.h"

namespace kit {
namespace {

struct Step {
  double dx, dy;
};

TEST(RelativePointer, MovesAcrossThePictureAsTheMouseMovesAcrossThePage) {
  struct Case {
    const char* what;
    PicturePoint start;
    double width, height;  // the picture on the page
    std::vector<Step> steps;
    PicturePoint end;
  };
  const Case cases[] = {
      {"three page pixels a picture pixel", {100, 100}, 960, 600, {{30, -15}}, {110, 95}},
      {"4:3: a row is 1.2 times as tall as a column is wide", {100, 100}, 960, 720, {{0, 36}}, {100, 110}},
      {"slow motion adds up", {100, 100}, 960, 600, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, {101, 101}},
      {"back and forth by less than a pixel stays put", {100, 100}, 960, 600, {{1, 0}, {-1, 0}, {-1, 0}, {1, 0}}, {100, 100}},
      {"held at the left and top", {5, 5}, 960, 600, {{-900, -900}}, {0, 0}},
      {"held at the right and bottom", {300, 190}, 960, 600, {{900, 900}}, {319, 199}},
      {"from the edge the way back starts at once", {0, 0}, 960, 600, {{-900, -900}, {3, 3}}, {1, 1}},
      {"a picture of no size moves nothing", {50, 60}, 0, 600, {{30, 30}}, {50, 60}},
      {"motion that is not a number moves nothing", {50, 60}, 960, 600, {{NAN, 3}, {INFINITY, 3}}, {50, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RelativePointer pointer;
    pointer.Place(c.start.x, c.start.y);
    PicturePoint at = pointer.at();
    for (const Step& step : c.steps) at = pointer.Move(step.dx, step.dy, c.width, c.height);
    EXPECT_EQ(at.x, c.end.x);
    EXPECT_EQ(at.y, c.end.y);
  }
}

TEST(RelativePointer, AWarpHoldsAndDropsTheFractionCarried) {
  RelativePointer pointer;
  pointer.Place(100, 100);
  pointer.Move(1.4, 1.4, 960, 600);  // nearly a pixel's fraction on the way
  pointer.Place(285, 111);           // thrown out of the play area
  EXPECT_EQ(pointer.at().x, 285);
  EXPECT_EQ(pointer.at().y, 111);
  const PicturePoint after = pointer.Move(1.4, 1.4, 960, 600);
  EXPECT_EQ(after.x, 285);
  EXPECT_EQ(after.y, 111);
  pointer.Place(-20, 400);  // a warp off the picture lands on its edge
  EXPECT_EQ(pointer.at().x, 0);
  EXPECT_EQ(pointer.at().y, 199);
}

TEST(TouchPad, AShortStillTouchIsATapAndAnythingElseADrag) {
  struct Case {
    const char* what;
    std::vector<Step> path;  // where the finger goes from where it came down
    std::int64_t heldMicros;
    bool tap;
  };
  const Case cases[] = {
      {"a touch", {}, 80'000, true},
      {"a touch that trembles", {{3, -2}, {5, 4}, {0, 0}}, 150'000, true},
      {"held to the limit", {}, TouchPad::kTapMicros, true},
      {"held too long", {}, TouchPad::kTapMicros + 1, false},
      {"a drag", {{20, 0}}, 100'000, false},
      {"a drag that came back where it began", {{0, 13}, {0, 0}}, 100'000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TouchPad pad;
    pad.Down(7, 200, 300, 1'000'000);
    for (const Step& at : c.path) pad.Move(7, 200 + at.dx, 300 + at.dy);
    EXPECT_EQ(pad.Up(7, 1'000'000 + c.heldMicros), c.tap);
  }
}

TEST(TouchPad, TheFirstFingerDrivesByItsOwnMotion) {
  TouchPad pad;
  pad.Down(1, 100, 100, 0);
  const TouchPad::Motion first = pad.Move(1, 130, 90);
  EXPECT_DOUBLE_EQ(first.dx, 30);
  EXPECT_DOUBLE_EQ(first.dy, -10);
  pad.Down(2, 400, 400, 10'000);  // a second finger neither moves the pointer nor clicks
  const TouchPad::Motion second = pad.Move(2, 500, 500);
  EXPECT_DOUBLE_EQ(second.dx, 0);
  EXPECT_DOUBLE_EQ(second.dy, 0);
  EXPECT_FALSE(pad.Up(2, 20'000));
  const TouchPad::Motion again = pad.Move(1, 131, 95);  // from where the first finger last was
  EXPECT_DOUBLE_EQ(again.dx, 1);
  EXPECT_DOUBLE_EQ(again.dy, 5);
  EXPECT_FALSE(pad.Up(1, 30'000));

  // Lifted, the next finger drives from where it lands: the pointer does not jump to it.
  pad.Down(3, 600, 50, 40'000);
  const TouchPad::Motion landed = pad.Move(3, 600, 50);
  EXPECT_DOUBLE_EQ(landed.dx, 0);
  EXPECT_DOUBLE_EQ(landed.dy, 0);
}

TEST(TouchPad, ATouchTheBrowserTakesOverNeverClicks) {
  TouchPad pad;
  pad.Down(4, 10, 10, 0);
  pad.Cancel(4);
  EXPECT_FALSE(pad.Up(4, 50'000));
  pad.Down(5, 10, 10, 60'000);  // and the next touch is a tap again
  EXPECT_TRUE(pad.Up(5, 100'000));
}

}  // namespace
}  // namespace kit
