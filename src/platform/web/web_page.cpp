/*
 * Hands the two notices to the page's script; the text pointers last only as long as the caller's
 * strings.
 */
#include "platform/web/web_page.h"

extern "C" {
// web_page.js.
void zw_show_option_error(const char* message, const char* usage);
void zw_game_over();
}

namespace kit {

void ShowOptionError(const std::string& message, const std::string& usage) {
  zw_show_option_error(message.c_str(), usage.c_str());
}

void ShowGameOver() { zw_game_over(); }

}  // namespace kit
