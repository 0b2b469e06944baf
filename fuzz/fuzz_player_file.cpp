// Arbitrary bytes as a player file: the reader never crashes and gives a name without blanks at
// either end and without a line end, never an empty one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/player_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name = zorbles::LastPlayerIn(std::string_view(reinterpret_cast<const char*>(data), size));
  if (name.empty() || name.front() == ' ' || name.back() == ' ') std::abort();
  if (name.find_first_of("\r\n") != std::string::npos) std::abort();
  if (zorbles::LastPlayerIn(zorbles::PlayerFileText(name)) != name) std::abort();
  return 0;
}
