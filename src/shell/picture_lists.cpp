#include "shell/picture_lists.h"

#include <algorithm>
#include <fstream>

#include "platform/runtime_error.h"
#include "shell/text_util.h"

namespace zorbles {
namespace {

// One input item: leading blanks skipped, ended by a comma or the end of the line; trailing
// blanks and a carriage return are not part of it.
bool ReadItem(std::istream& in, std::string& item) {
  item.clear();
  if (in.peek() == std::char_traits<char>::eof()) return false;
  while (in.peek() == ' ' || in.peek() == '\t') in.get();
  for (int c = in.get(); c != std::char_traits<char>::eof() && c != '\n' && c != ','; c = in.get())
    item += static_cast<char>(c);
  while (!item.empty() && (item.back() == ' ' || item.back() == '\t' || item.back() == '\r')) item.pop_back();
  return true;
}

}  // namespace

PictureLists& Lists() {
  static PictureLists lists;
  return lists;
}

void LoadPictureList(PictureList& list, const std::string& file, int maximum) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw kit::RuntimeError(kit::kFileNotFound, "File not found: " + file);
  int n = 0;
  std::string item;
  for (int turn = 0; turn < maximum; ++turn) {
    if (!ReadItem(in, item)) break;
    if (item.empty()) continue;
    n = std::min(n + 1, maximum);
    list[n] = item;
    list[0] = SignedText(n);
  }
}

int ListCount(const PictureList& list) {
  const std::string count = TrimText(list[0]);
  if (count.empty()) return 0;
  return std::clamp(std::atoi(count.c_str()), 0, 10);
}

}  // namespace zorbles
