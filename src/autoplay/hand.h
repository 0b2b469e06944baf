#pragma once
// The player's hand on the mouse and the keyboard: input timed as a person gives it, handed to
// the platform exactly where a host hands over what the machine's devices report.
#include <cstdint>
#include <deque>
#include <string_view>

namespace zorbles::autoplay {

class Hand {
 public:
  // Where the pointer is: where the hand put it, or where the program moved it since.
  int x() const { return x_; }
  int y() const { return y_; }
  void PointerMovedTo(int x, int y);

  void MoveTo(int x, int y);
  // Moves there, presses the left button and lets go a moment later.
  void Click(int x, int y);
  void Key(int character, int scan);
  void Type(std::string_view text);

  // Hands over what is due at this time. Busy while a click has not been let go.
  void Deliver(std::int64_t nowMicros);
  bool Busy() const { return !pending_.empty(); }

 private:
  struct Input {
    enum class Kind { kMove, kPress, kRelease, kKey } kind;
    std::int64_t delayMicros;  // after the input before it
    int a, b;
  };
  std::deque<Input> pending_;
  std::int64_t lastMicros_ = 0;
  int x_ = 0, y_ = 0;
};

}  // namespace zorbles::autoplay
