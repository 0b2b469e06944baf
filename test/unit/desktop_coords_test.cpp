// The desktop window's arithmetic: the scale a display gets, where the picture lies in a
// window of any size, and the mapping of window pixels to picture pixels and back.
#include <gtest/gtest.h>

#include <climits>

#include "platform/display/viewport.h"

namespace kit {
namespace {

TEST(ViewportScale, LargestWholeScaleThatFitsWithTitleBar) {
  struct Case {
    Extent usable;
    bool aspect;
    int scale;
  };
  const Case cases[] = {
      {{1920, 1080}, true, 4},   // 1280 x 960
      {{1920, 1080}, false, 5},  // 1600 x 1000
      {{1920, 1040}, false, 4},  // a panel takes the room 1000 rows and a title bar need
      {{1280, 1024}, true, 4},   {{1280, 1024}, false, 4}, {{3840, 2160}, true, 8},
      {{800, 600}, true, 2},     {{640, 480}, true, 1},    {{1279, 2000}, true, 3},  // width limits
      {{300, 180}, true, 1},     {{0, 0}, true, 1},        {{-5, INT_MIN}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.usable.w << "x" << c.usable.h << (c.aspect ? " 4:3" : " 1:1"));
    EXPECT_EQ(ChooseScale(c.usable, c.aspect), c.scale);
  }
}

TEST(ViewportLetterbox, LargestCentredPictureOfTheShape) {
  struct Case {
    Extent window;
    bool aspect;
    Viewport view;
  };
  const Case cases[] = {
      {{1280, 960}, true, {0, 0, 1280, 960}},     {{1280, 800}, false, {0, 0, 1280, 800}},
      {{1920, 1080}, true, {240, 0, 1440, 1080}},  // bars left and right
      {{1920, 1080}, false, {96, 0, 1728, 1080}},  {{800, 1000}, true, {0, 200, 800, 600}},  // bars above and below
      {{1281, 961}, true, {0, 0, 1281, 961}},      // 1281 x 960.75, rounded
      {{1, 1}, true, {0, 0, 1, 1}},                {{0, 500}, true, {}},
      {{500, -1}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.w << "x" << c.window.h << (c.aspect ? " 4:3" : " 1:1"));
    const Viewport v = Letterbox(c.window, c.aspect);
    EXPECT_EQ(v.x, c.view.x);
    EXPECT_EQ(v.y, c.view.y);
    EXPECT_EQ(v.w, c.view.w);
    EXPECT_EQ(v.h, c.view.h);
  }
}

TEST(ViewportMapping, WindowPixelsToPicturePixels) {
  const Viewport fourByThree{0, 0, 1280, 960};  // 4 columns and 4.8 rows a picture pixel
  const Viewport boxed{240, 0, 1440, 1080};
  struct Case {
    const Viewport* view;
    int windowX, windowY;
    PicturePoint picture;
  };
  const Case cases[] = {
      {&fourByThree, 0, 0, {0, 0}},         {&fourByThree, 3, 4, {0, 0}},
      {&fourByThree, 4, 5, {1, 1}},         {&fourByThree, 1279, 959, {319, 199}},
      {&fourByThree, 640, 480, {160, 100}}, {&boxed, 239, 540, {0, 100}},  // on the left bar
      {&boxed, 240, 0, {0, 0}},             {&boxed, 1679, 1079, {319, 199}},
      {&boxed, 1919, -30, {319, 0}},        // outside the window, as while a button is held
      {&boxed, INT_MIN, INT_MAX, {0, 199}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowX << "," << c.windowY << " in a view " << c.view->w << " wide");
    const PicturePoint p = WindowToPicture(*c.view, c.windowX, c.windowY);
    EXPECT_EQ(p.x, c.picture.x);
    EXPECT_EQ(p.y, c.picture.y);
  }
  const PicturePoint none = WindowToPicture(Viewport{}, 10, 10);
  EXPECT_EQ(none.x, 0);
  EXPECT_EQ(none.y, 0);
}

// At every size from scale 1 up, each picture pixel owns at least one window pixel, the
// mapping never runs backwards, and a warp to a picture pixel reads back as that pixel.
TEST(ViewportMapping, EveryPicturePixelReachableAndWarpsRoundTrip) {
  const Extent windows[] = {{320, 240}, {400, 250}, {641, 481}, {1000, 777}, {1280, 960}, {1920, 1080}, {2560, 1440}};
  for (const Extent window : windows) {
    for (const bool aspect : {true, false}) {
      const Viewport view = Letterbox(window, aspect);
      SCOPED_TRACE(testing::Message() << window.w << "x" << window.h << (aspect ? " 4:3" : " 1:1"));
      int lastX = 0, hitX = 1;
      for (int wx = view.x; wx < view.x + view.w; ++wx) {
        const int x = WindowToPicture(view, wx, view.y).x;
        ASSERT_GE(x, lastX);
        ASSERT_LE(x, lastX + 1);
        hitX += x != lastX ? 1 : 0;
        lastX = x;
      }
      EXPECT_EQ(hitX, 320);
      int lastY = 0, hitY = 1;
      for (int wy = view.y; wy < view.y + view.h; ++wy) {
        const int y = WindowToPicture(view, view.x, wy).y;
        ASSERT_GE(y, lastY);
        ASSERT_LE(y, lastY + 1);
        hitY += y != lastY ? 1 : 0;
        lastY = y;
      }
      EXPECT_EQ(hitY, 200);
      for (int i = 0; i < 320; ++i) {
        const PicturePoint at = PictureToWindow(view, i, i % 200);
        const PicturePoint back = WindowToPicture(view, at.x, at.y);
        ASSERT_EQ(back.x, i);
        ASSERT_EQ(back.y, i % 200);
      }
    }
  }
}

TEST(ViewportMapping, WarpTargetClampsToPicture) {
  const Viewport view{240, 0, 1440, 1080};
  const PicturePoint low = PictureToWindow(view, -50, INT_MIN);
  const PicturePoint high = PictureToWindow(view, 5000, INT_MAX);
  EXPECT_EQ(low.x, 242);  // middle of column 0, 4.5 window pixels wide
  EXPECT_EQ(low.y, 2);
  EXPECT_EQ(high.x, 1677);
  EXPECT_EQ(high.y, 1077);
}

TEST(ViewportPrescale, SmallestWholeMagnificationCoveringTheView) {
  struct Case {
    Viewport view;
    Extent maxTexture;
    Extent factor;
  };
  const Case cases[] = {
      {{0, 0, 1280, 960}, {8192, 8192}, {4, 5}},  // even columns; rows smoothed from 1000 to 960
      {{0, 0, 1280, 800}, {8192, 8192}, {4, 4}},  // an exact scale needs no smoothing
      {{240, 0, 1440, 1080}, {8192, 8192}, {5, 6}},
      {{0, 0, 200, 150}, {8192, 8192}, {1, 1}},   // smaller than the picture
      {{0, 0, 8000, 6000}, {4096, 4096}, {12, 20}},  // held to the renderer's limit
      {{0, 0, 1280, 960}, {100, 100}, {1, 1}},
      {{}, {8192, 8192}, {1, 1}},
      {{0, 0, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}, {INT_MAX / 320, INT_MAX / 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.view.w << "x" << c.view.h << " max " << c.maxTexture.w);
    const Extent f = Prescale(c.view, c.maxTexture);
    EXPECT_EQ(f.w, c.factor.w);
    EXPECT_EQ(f.h, c.factor.h);
  }
}

}  // namespace
}  // namespace kit
