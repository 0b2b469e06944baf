#pragma once
// Which picture the puzzle shows, and the shapes picture drawn when none can be shown.
#include <optional>
#include <string>

#include "shell/picture_lists.h"

namespace zorbles {

// The picture the previous puzzle showed; empty until one has been shown.
std::string& LastPuzzlePicture();

// A random name of the list. From two or more names "panel1.pcx" is never taken, and the previous
// picture comes again only rarely. Empty when the list gives no name to take.
std::optional<std::string> ChoosePuzzlePicture(const PictureList& list);

// The chosen picture on the active page at (0, 0), with its colours; the shapes picture when
// there is none or it cannot be shown.
void ShowPuzzlePicture(const PictureList& list);

}  // namespace zorbles
