#pragma once
// The input script of a headless run: events at virtual times, one a line.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace kit::headless {

struct ScriptEvent {
  enum class Kind { kMove, kPress, kRelease, kKey, kSnap, kQuit };
  std::int64_t atMicros = 0;
  Kind kind = Kind::kMove;
  int x = 0, y = 0;
  int button = 0;              // 0 left, 1 right
  int character = 0, scan = 0;  // a key as the keyboard delivers it
  std::string file;            // snap
  bool withPointer = false;    // snap the frame as the player sees it, pointer included
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// Events in time order (stable for equal times). Throws ScriptError for the first bad line.
std::vector<ScriptEvent> ParseScript(std::istream& in);

}  // namespace kit::headless
