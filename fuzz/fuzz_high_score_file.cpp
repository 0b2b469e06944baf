// Arbitrary bytes as a high score file: the reader never crashes and keeps the fixed widths, and a
// file the game has rewritten once reads back unchanged. (Once only: a field shorter than its width
// at the end of a foreign line makes the rewritten line short, and the next reading drops it.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/high_score_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const bool cutShort : {false, true}) {
    const zorbles::HighScoreTable table = zorbles::ParseHighScores(bytes, cutShort);
    for (const zorbles::HighScoreEntry& entry : table)
      if (entry.name.size() != 15 || entry.date.size() != 10 || entry.time.size() != 8) std::abort();
    const std::string text = zorbles::FormatHighScores(table);
    if (text.size() != 20 * (zorbles::kHighScoreLineLength + 2)) std::abort();
    const std::string again = zorbles::FormatHighScores(zorbles::ParseHighScores(text, false));
    if (zorbles::FormatHighScores(zorbles::ParseHighScores(again, false)) != again) std::abort();
  }
  return 0;
}
