/*
 * Turns an entry's player, name and dates into the text the stores keep, with free functions that
 * share no state.
 */
#include "hall/server/store_values.h"

#include <ctime>

namespace zorbles::hall {

const char* PlayerText(Player player) {
  switch (player) {
    case Player::Computer: return "computer";
    case Player::Headless: return "headless";
    case Player::Person: break;
  }
  return "person";
}

Player PlayerFromText(const std::string& text) {
  if (text == "computer") return Player::Computer;
  if (text == "headless") return Player::Headless;
  return Player::Person;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  // Blank or empty text ends here, since substr from npos would throw.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string DayOfDate(const std::string& date) {
  // Checks just the length and the dashes, not the digits: 03-09-2024 becomes 2024-03-09, which
  // sorts as text in date order.
  if (date.size() != 10 || date[2] != '-' || date[5] != '-') return {};
  return date.substr(6, 4) + "-" + date.substr(0, 2) + "-" + date.substr(3, 2);
}

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

}  // namespace zorbles::hall
