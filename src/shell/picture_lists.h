#pragma once
// The five lists of picture files read at start-up. Entry 0 holds the count as " n" (empty when
// the file gave no name), entries 1..n the names.
#include <array>
#include <string>

namespace zorbles {

using PictureList = std::array<std::string, 11>;

struct PictureLists {
  PictureList intro, back, winner, hs, extra;
};

PictureLists& Lists();

// Throws the missing-file run-time error when the file cannot be opened.
void LoadPictureList(PictureList& list, const std::string& file, int maximum);
// The count in entry 0, read as 0 when empty.
int ListCount(const PictureList& list);

}  // namespace zorbles
