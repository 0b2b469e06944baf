#pragma once
// The game's own pointer moved by relative motion (a locked mouse, a finger on a touchpad): the
// picture pixel it stands on, kept inside the picture, with the fractions of a pixel that slow
// motion brings carried from one movement to the next.
#include "platform/display/viewport.h"

namespace kit {

class RelativePointer {
 public:
  // Where a warp or the absolute mouse put the pointer: the middle of that picture pixel.
  void Place(int x, int y);
  // Motion of dx, dy page pixels over a picture shown `shownWidth` x `shownHeight` page pixels
  // large, so the pointer crosses the picture as fast as the real one crosses the page.
  PicturePoint Move(double dx, double dy, double shownWidth, double shownHeight);
  PicturePoint at() const;

 private:
  double x_ = 0.5, y_ = 0.5;
};

}  // namespace kit
