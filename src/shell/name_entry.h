#pragma once
// The name board after the opening pictures: the player types the name or clicks it letter by
// letter, and it becomes the name the high score table records.
#include <string>

namespace zorbles {

// The whole name entry; sets playerName and saves the player file.
void EnterPlayerName();
// If (x, y) lies on a key of the board, key becomes that key's result; otherwise it stays.
void LetterBoardKey(int x, int y, std::string& key);
// The name field with this name, on the visual page.
void ShowNameField(const std::string& name);
// A typed key as the name entry takes it: upper case, or "" when it is neither a printable
// character nor Esc or Enter.
std::string NameKey(const std::string& typed);

}  // namespace zorbles
