#include "game/command_line.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "common/game_state.h"
#include "shell/text_util.h"

namespace zorbles {
namespace {

// The numeric value of the text, read as far as it forms a number, 0 when it starts with none.
double LeadingNumber(const std::string& text) {
  const char* start = text.c_str();
  while (*start == ' ') ++start;
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  if (end == start || !std::isfinite(value)) return 0;
  // Only plain decimal numbers count: strtod would also read hex, "inf" and "nan".
  for (const char* c = start; c < end; ++c)
    if (!(std::isdigit(static_cast<unsigned char>(*c)) || *c == '.' || *c == '-' || *c == '+' || *c == 'e' ||
          *c == 'E'))
      return 0;
  return value;
}

void ApplySwitch(const std::string& s, char marker, int lo, int hi, std::int16_t& target) {
  const auto p = s.find(marker);
  if (p == std::string::npos || p + 1 >= s.size()) return;
  const double v = std::nearbyint(LeadingNumber(s.substr(p + 1)));
  if (v >= lo && v <= hi) target = static_cast<std::int16_t>(v);
}

}  // namespace

void ParseCommandLine(const std::string& text) {
  GameState& g = G();
  g.graduateScore = 50;
  g.currentTest = 0;
  g.chancesPerTest = 100;
  const std::string s = TrimText(text);
  if (s.empty()) return;
  ApplySwitch(s, '*', 0, 100, g.graduateScore);
  ApplySwitch(s, '=', 1, 6, g.currentTest);
  ApplySwitch(s, '#', 1, 100, g.chancesPerTest);
}

}  // namespace zorbles
