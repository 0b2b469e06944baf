#pragma once
// What the page shows around the game: a bad address, and the end.
#include <string>

namespace kit {

// The options in the page's address were refused: the message and the usage on the page.
void ShowOptionError(const std::string& message, const std::string& usage);
// The program has ended: the page offers a new game.
void ShowGameOver();

}  // namespace kit
