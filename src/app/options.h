#pragma once
// The program's --options, taken out of the command line before the game reads its switches.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorbles::app {

struct Options {
  bool help = false, version = false, headless = false;
  std::optional<std::uint32_t> seed;
  // Desktop.
  int scale = 0;
  bool aspect = true, fullscreen = false;
  bool gpu = false;  // --renderer gpu
  bool mute = false;
  int volume = 100;  // percent
  std::string dataDir;  // the folder to play in (see data_folder.h)
  // The computer plays (window or headless), for this many test runs before it quits; 0: no end.
  bool autoplay = false;
  int autoplayRuns = 0;
  // Headless.
  std::string startTime, date, script, trace, wav;
  // Journals: --record in the window or headless, --replay on the headless host, --watch in the
  // window at `watchSpeed` times the recorded speed.
  std::string record, replay, watch;
  int watchSpeed = 1;
  // The hall of fame to send the session's scores to (window or headless), "" for none.
  std::string hall;
  bool daily = false;  // --daily: the game starts on the seed the hall drew for the day
  int mouseButtons = 2;
  int pageMemory = 63;
  // The game's own command line: every argument that is not an --option, joined by blanks.
  std::string commandLine;
};

struct OptionError {
  std::string message;
};

// Throws OptionError for an unknown option or a bad value.
Options ParseOptions(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace zorbles::app
