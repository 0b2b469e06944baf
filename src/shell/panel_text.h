#pragma once
// The lines of a text panel in the play area: 8 pixels apart from playArea.minY + 13, starting
// over at the top after playArea.minY + 109, in white.
#include <string>

namespace zorbles {

inline constexpr int kPanelRestart = 1;
inline constexpr int kPanelIndent = 10;

// restart = kPanelRestart begins a new panel at its first line.
void PrintPanelLine(const std::string& text, int xOffset, int restart);
// The next line of the panel, at the usual indent.
void PrintLine(const std::string& text);
// The y of the line after one at previousY (0: none printed yet) in a play area starting at minY.
int NextPanelLineY(int previousY, int minY);

}  // namespace zorbles
