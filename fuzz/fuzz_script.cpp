// Arbitrary input scripts: the reader never crashes or hangs, refuses only with a ScriptError that
// names a line and says what was wrong, and gives only events a headless host can apply.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  using kit::headless::ScriptEvent;
  try {
    const auto events = kit::headless::ParseScript(in);
    if (!std::is_sorted(events.begin(), events.end(),
                        [](const ScriptEvent& a, const ScriptEvent& b) { return a.atMicros < b.atMicros; }))
      std::abort();
    for (const ScriptEvent& e : events) {
      if (e.atMicros < 0 || e.atMicros > 10'000'001'000'000LL) std::abort();
      if (e.x < 0 || e.x >= 320 || e.y < 0 || e.y >= 200 || e.button < 0 || e.button > 1) std::abort();
      if (e.kind == ScriptEvent::Kind::kKey && (e.character < 0 || e.character > 126 || e.scan < 0 || e.scan > 127))
        std::abort();
      if (e.kind == ScriptEvent::Kind::kSnap && e.file.empty()) std::abort();
    }
  } catch (const kit::headless::ScriptError& error) {
    if (error.line < 1 || error.message.empty()) std::abort();
  }
  return 0;
}
