// Any bytes as the player file: the name read is never empty, carries no blank at either end and
// no line end, and a file written for it gives it back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/player_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name = zorbles::LastPlayerIn({reinterpret_cast<const char*>(data), size});
  if (name.empty() || name.front() == ' ' || name.back() == ' ') std::abort();
  if (name.find_first_of("\r\n") != std::string::npos) std::abort();
  if (zorbles::LastPlayerIn(zorbles::PlayerFileText(name)) != name) std::abort();
  return 0;
}
