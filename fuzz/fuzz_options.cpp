// Arbitrary command lines (arguments split at NUL bytes) through the --option parser, the headless
// host's date and time, and the game's own switches: refusals are OptionErrors with a message, and
// every value that passes lies in its range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/host_setup.h"
#include "app/options.h"
#include "common/game_state.h"
#include "game/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  using zorbles::app::OptionError;
  zorbles::app::Options options;
  try {
    options = zorbles::app::ParseOptions(arguments);
  } catch (const OptionError& error) {
    if (error.message.empty()) std::abort();
    return 0;
  }
  if (options.scale < 0 || options.scale > 16 || options.mouseButtons < 0 || options.mouseButtons > 3 ||
      options.pageMemory < 0 || options.pageMemory > 63)
    std::abort();
  // Files are not the fuzzer's business; the clock options are.
  options.headless = true;
  options.script.clear();
  options.trace.clear();
  options.wav.clear();
  options.record.clear();
  options.replay.clear();
  try {
    zorbles::app::MakeHost(options);
  } catch (const OptionError& error) {
    if (error.message.empty()) std::abort();
  }
  zorbles::ParseCommandLine(options.commandLine);
  const zorbles::GameState& g = zorbles::G();
  if (g.graduateScore < 0 || g.graduateScore > 100 || g.currentTest < 0 || g.currentTest > 6 ||
      g.chancesPerTest < 1 || g.chancesPerTest > 100)
    std::abort();
  return 0;
}
