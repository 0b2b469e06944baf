// Any bytes as the high score file: the reader never crashes, keeps at most 20 entries, and what
// it writes back reads back to the same table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/high_score_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte says whether the bytes stop short of the file's end, as a bounded read may.
  const bool cutShort = (data[0] & 1) != 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const zorbles::HighScoreTable table = zorbles::ParseHighScores(bytes, cutShort);
  const std::string written = zorbles::FormatHighScores(table);
  if (written.size() != 20 * (zorbles::kHighScoreLineLength + 2)) std::abort();
  if (zorbles::FormatHighScores(zorbles::ParseHighScores(written, false)) != written) std::abort();
  return 0;
}
