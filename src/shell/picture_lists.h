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

// Throws run-time error 53 for a missing file; 75 for a folder, pipe or device, 70 when permission
// is denied, 57 for any other failed read, each naming the file and the system's reason.
void LoadPictureList(PictureList& list, const std::string& file, int maximum);
// The count in entry 0, read as 0 when empty.
int ListCount(const PictureList& list);

}  // namespace zorbles
