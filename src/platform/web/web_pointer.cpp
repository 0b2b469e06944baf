/*
 * Turns mouse and touch events into pointer moves and button input for the program. OnMouse and
 * OnTouch report activity through onInput_ first, then change pointer_: a free mouse places it, a
 * locked mouse or a finger shifts it through MoveBy. Both kinds of change go to the program as a
 * kMove and to the page's script through Report. Warp is the program's own move, so it tells only
 * the page.
 */
#include "platform/web/web_pointer.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <utility>

#include "platform/display/viewport.h"
#include "platform/web/web_input.h"

extern "C" {
// web_pointer.js.
void zw_pointer_listen(const char* canvas);
int zw_pointer_locked();
void zw_pointer_show(int shown);
void zw_pointer_at(int x, int y);
}

namespace kit {
namespace {

// The DOM numbers the buttons left 0, middle 1, right 2.
constexpr int kPlatformButton[] = {0, 2, 1};

std::int64_t NowMicros() { return static_cast<std::int64_t>(emscripten_get_now() * 1000.0); }

}  // namespace

WebPointer::WebPointer(const char* canvas, std::function<void()> onInput)
    : canvas_(canvas), onInput_(std::move(onInput)) {
  zw_pointer_listen(canvas_);
  // The browser's callbacks hold `this`, so the object must stay at its address and the listeners
  // must be removed before it goes.
  emscripten_set_mousemove_callback(canvas_, this, true, &WebPointer::OnMouse);
  emscripten_set_mousedown_callback(canvas_, this, true, &WebPointer::OnMouse);
  // A button let go off the canvas still comes up.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebPointer::OnMouse);
  // Taken from the browser: a finger neither scrolls nor zooms the page, and makes no mouse events.
  emscripten_set_touchstart_callback(canvas_, this, true, &WebPointer::OnTouch);
  emscripten_set_touchmove_callback(canvas_, this, true, &WebPointer::OnTouch);
  emscripten_set_touchend_callback(canvas_, this, true, &WebPointer::OnTouch);
  emscripten_set_touchcancel_callback(canvas_, this, true, &WebPointer::OnTouch);
}

void WebPointer::Show(bool shown) { zw_pointer_show(shown ? 1 : 0); }

void WebPointer::Warp(int x, int y) {
  pointer_.Place(x, y);
  Report();
}

int WebPointer::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& pointer = *static_cast<WebPointer*>(self);
  pointer.onInput_();
  // A release is heard at the window, so its target coordinates are not the canvas's and must not
  // place the pointer.
  if (type != EMSCRIPTEN_EVENT_MOUSEUP) pointer.Follow(*event, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
  // Buttons above 2, such as back and forward, have no entry in kPlatformButton and would index
  // past its end.
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE || event->button > 2) return EM_TRUE;
  web_input::Deliver({type == EMSCRIPTEN_EVENT_MOUSEDOWN ? HostInput::Kind::kPress : HostInput::Kind::kRelease,
                      kPlatformButton[event->button], 0});
  return EM_TRUE;
}

// Locked, the mouse's motion moves the pointer. Free, the pointer goes where the mouse is; a
// press where the mouse already was leaves it where the program may have put it since.
void WebPointer::Follow(const EmscriptenMouseEvent& event, bool pressed) {
  if (zw_pointer_locked()) {
    if (!pressed) MoveBy(static_cast<double>(event.movementX), static_cast<double>(event.movementY));
    return;
  }
  // Before the first event there is no earlier place to compare with, so that event counts as
  // moved and even a first press places the pointer.
  const bool moved = !mouseSeen_ || event.targetX != mouseX_ || event.targetY != mouseY_;
  mouseSeen_ = true;
  mouseX_ = event.targetX;
  mouseY_ = event.targetY;
  if (pressed && !moved) return;
  double w = 0, h = 0;
  if (emscripten_get_element_css_size(canvas_, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) return;
  const Viewport view{0, 0, static_cast<int>(w), static_cast<int>(h)};
  const PicturePoint at = WindowToPicture(view, static_cast<int>(event.targetX), static_cast<int>(event.targetY));
  pointer_.Place(at.x, at.y);
  web_input::Deliver({HostInput::Kind::kMove, at.x, at.y});
  Report();
}

int WebPointer::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& pointer = *static_cast<WebPointer*>(self);
  pointer.onInput_();
  const std::int64_t now = NowMicros();
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // The list also holds fingers that merely rest; without this check, one finger lifting would
    // end the touches of the others.
    if (!touch.isChanged) continue;
    const int finger = static_cast<int>(touch.identifier);
    const double x = static_cast<double>(touch.clientX), y = static_cast<double>(touch.clientY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: pointer.touchPad_.Down(finger, x, y, now); break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE: {
        const TouchPad::Motion motion = pointer.touchPad_.Move(finger, x, y);
        if (motion.dx != 0 || motion.dy != 0) pointer.MoveBy(motion.dx, motion.dy);
        break;
      }
      case EMSCRIPTEN_EVENT_TOUCHEND:
        // The finger may lift away from its last reported place, so the pad hears the final
        // position before Up judges the touch. This last motion does not move the pointer.
        pointer.touchPad_.Move(finger, x, y);
        if (pointer.touchPad_.Up(finger, now)) {
          // A touch that counts as a click becomes a whole left click at the pointer's place, not
          // at the finger's.
          web_input::Deliver({HostInput::Kind::kPress, 0, 0});
          web_input::Deliver({HostInput::Kind::kRelease, 0, 0});
        }
        break;
      // A cancelled touch is dropped without a click.
      default: pointer.touchPad_.Cancel(finger); break;
    }
  }
  return EM_TRUE;
}

void WebPointer::MoveBy(double dx, double dy) {
  double w = 0, h = 0;
  // The motion is in CSS pixels, so the canvas size goes along in the same unit, measured afresh
  // because the layout can change.
  if (emscripten_get_element_css_size(canvas_, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) return;
  const PicturePoint at = pointer_.Move(dx, dy, w, h);
  web_input::Deliver({HostInput::Kind::kMove, at.x, at.y});
  Report();
}

void WebPointer::Report() { zw_pointer_at(pointer_.at().x, pointer_.at().y); }

}  // namespace kit
