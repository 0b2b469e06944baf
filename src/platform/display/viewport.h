#pragma once
// Where the 320 x 200 picture lies in a desktop window, and the mapping between window and
// picture pixels. Pure arithmetic, so it is tested without a display.
#include <cstdint>

namespace kit {

struct Extent {
  int w = 0, h = 0;
};

// The picture's place in the window, in window pixels; empty when w or h is 0.
struct Viewport {
  int x = 0, y = 0, w = 0, h = 0;
};

struct PicturePoint {
  int x = 0, y = 0;
};

// The picture's shape at scale 1: 320 x 240 when shown at the 4:3 of a monitor, else 320 x 200.
Extent PictureShape(bool aspect);

// The largest integer scale, at least 1, at which the picture and a window title bar fit
// in the usable area of a display.
int ChooseScale(Extent usable, bool aspect);

// The largest picture of the chosen shape that fits the window, centred.
Viewport Letterbox(Extent window, bool aspect);

// The picture pixel under a window pixel; a window pixel off the picture gives the nearest edge.
PicturePoint WindowToPicture(const Viewport& view, int windowX, int windowY);

// The window pixel at the middle of a picture pixel, which WindowToPicture maps back to that
// pixel whenever the picture is shown at least at scale 1.
PicturePoint PictureToWindow(const Viewport& view, int pictureX, int pictureY);

// Integer magnification of the crisp image that is then smoothly scaled to the viewport: the
// smallest that covers it in each direction, so picture pixels keep even sizes. Each factor
// is at least 1 and small enough that the image stays within maxTexture.
Extent Prescale(const Viewport& view, Extent maxTexture);

}  // namespace kit
