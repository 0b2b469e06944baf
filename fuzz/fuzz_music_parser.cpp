// Arbitrary tunes through the music-notation reader: it never crashes or hangs, refuses only with
// error 5, makes only entries the speaker can play and leaves every setting in its range.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/music/music_parser.h"
#include "platform/kit/runtime_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first bytes are the values of the tune's references, one signed byte each.
  constexpr std::size_t kRefs = 4;
  std::array<int, kRefs> refs{};
  const std::size_t taken = size < kRefs ? size : kRefs;
  for (std::size_t i = 0; i < taken; ++i) refs[i] = static_cast<std::int8_t>(data[i]);
  const std::string_view tune(reinterpret_cast<const char*>(data) + taken, size - taken);

  kit::MusicSettings settings;
  try {
    kit::ReadTune(tune, refs, settings, [](const kit::ToneEntry& e) {
      if (e.units < 1 || e.frequency < 0 || e.frequency > 7902) std::abort();
      if (!e.counted && e.frequency != 0) std::abort();
    });
  } catch (const kit::RuntimeError& error) {
    if (error.number() != kit::kIllegalFunctionCall) std::abort();
  }
  if (settings.tempo < 32 || settings.tempo > 255 || settings.length < 1 || settings.length > 64 ||
      settings.octave < 0 || settings.octave > 6)
    std::abort();
  return 0;
}
