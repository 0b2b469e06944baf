#pragma once
// A finger on the picture as on a laptop's touchpad: the finger that came first drives, its drag
// moves the pointer by the finger's own motion (so the finger never hides the pointer and the
// program's warps hold), and a short touch that hardly moved is a click where the pointer stands.
#include <cstdint>
#include <optional>

namespace kit {

class TouchPad {
 public:
  struct Motion {
    double dx = 0, dy = 0;  // page pixels
  };

  // A touch longer than this, or one that wandered further than this, is a drag and no click.
  static constexpr std::int64_t kTapMicros = 300'000;
  static constexpr double kTapTravel = 12;

  void Down(int finger, double x, double y, std::int64_t micros);
  // The motion the pointer makes: none for a finger that does not drive.
  Motion Move(int finger, double x, double y);
  // True when that finger's touch was a tap.
  bool Up(int finger, std::int64_t micros);
  // The browser took the touch over (a system gesture): no click comes of it.
  void Cancel(int finger);

 private:
  struct Touch {
    int finger = 0;
    double startX = 0, startY = 0, x = 0, y = 0;
    std::int64_t startMicros = 0;
    bool wandered = false;
  };
  std::optional<Touch> driving_;
};

}  // namespace kit
