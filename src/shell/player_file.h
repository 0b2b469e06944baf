#pragma once
// The small file that remembers the last confirmed name: the name on line 1, an empty line 2.
#include <string>
#include <string_view>

namespace zorbles {

inline constexpr char kPlayerFile[] = "ZORBLES.pl";

// The bytes of the file for a confirmed name.
std::string PlayerFileText(const std::string& name);
// Line 1 of the file's bytes, trimmed; "PLAYER" when that is empty.
std::string LastPlayerIn(std::string_view bytes);

// The last player's name from the file, or "PLAYER" when it gives none or cannot be read.
std::string ReadLastPlayer();
// Rewrites the file; a failed write leaves the old file, says why once, and the game goes on.
void SavePlayer(const std::string& name);

}  // namespace zorbles
