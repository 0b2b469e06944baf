#pragma once
// The day's challenge: the seed the hall drew for this UTC day, asked for before the game starts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorbles::app {

struct DailyChallenge {
  std::string day;  // YYYY-MM-DD, UTC
  std::uint32_t seed = 0;
};

// {"day":"YYYY-MM-DD","seed":N} as the hall answers it; nothing when it is anything else.
std::optional<DailyChallenge> ParseDailyChallenge(std::string_view body);

// GET URL/api/daily within a few seconds. Throws OptionError with a line for the player when the
// hall cannot be reached or answers something else.
DailyChallenge FetchDailyChallenge(const std::string& url);

}  // namespace zorbles::app
