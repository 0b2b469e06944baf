#pragma once
// The game's own pointer in the page. The first click on the picture asks the browser for the
// pointer lock; while locked the pointer moves by the mouse's own motion, so the program's warps
// hold. Without the lock it follows the real mouse, and a press where the mouse has not moved
// clicks where the program put the pointer. A finger drives it as on a touchpad. The page's side
// (the lock, the Esc that ends it, full screen and Alt+Enter) is web_pointer.js.
#include <functional>

#include "platform/display/relative_pointer.h"
#include "platform/display/touch_pad.h"

struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;

namespace kit {

class WebPointer {
 public:
  // `onInput` hears of every movement, press and touch (the host's naps get shorter).
  WebPointer(const char* canvas, std::function<void()> onInput);
  WebPointer(const WebPointer&) = delete;
  WebPointer& operator=(const WebPointer&) = delete;

  // While the picture is off (the text screen) the lock is let go and not taken.
  void Show(bool shown);
  void Warp(int x, int y);

 private:
  static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  void Follow(const EmscriptenMouseEvent& event, bool pressed);
  void MoveBy(double dx, double dy);
  void Report();

  const char* canvas_;
  std::function<void()> onInput_;
  RelativePointer pointer_;
  TouchPad touchPad_;
  bool mouseSeen_ = false;
  long mouseX_ = 0, mouseY_ = 0;  // where the real mouse was last seen on the canvas
};

}  // namespace kit
