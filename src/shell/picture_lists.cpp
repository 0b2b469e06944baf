#include "shell/picture_lists.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/files/files.h"
#include "platform/kit/runtime_error.h"
#include "shell/text_util.h"

namespace zorbles {
namespace {

// A list holds ten short names: what lies beyond these bounds is not read.
constexpr std::size_t kMaxListBytes = 64 * 1024;
constexpr std::size_t kMaxItemChars = 1024;

// One input item: leading blanks skipped, ended by a comma or the end of the line; trailing
// blanks and a carriage return are not part of it, nor anything past kMaxItemChars.
bool ReadItem(std::string_view& text, std::string& item) {
  item.clear();
  if (text.empty()) return false;
  const std::size_t start = std::min(text.find_first_not_of(" \t"), text.size());
  const std::size_t end = std::min(text.find_first_of(",\n", start), text.size());
  item = text.substr(start, std::min(end - start, kMaxItemChars));
  text.remove_prefix(std::min(end + 1, text.size()));
  while (!item.empty() && (item.back() == ' ' || item.back() == '\t' || item.back() == '\r')) item.pop_back();
  return true;
}

// The run-time error for a list that cannot be read, with the system's reason as its detail.
[[noreturn]] void Unreadable(const std::string& file, const kit::FileRead& read) {
  if (read.status == kit::ReadStatus::kNotFound) throw kit::RuntimeError(kit::kFileNotFound, "File not found: " + file);
  const int number = read.status == kit::ReadStatus::kNotRegular ? kit::kPathFileAccessError
                     : read.systemError == EACCES || read.systemError == EPERM ? kit::kPermissionDenied
                                                                                : kit::kDeviceIoError;
  throw kit::RuntimeError(number, "cannot read " + file + ": " + read.reason);
}

}  // namespace

PictureLists& Lists() {
  static PictureLists lists;
  return lists;
}

void LoadPictureList(PictureList& list, const std::string& file, int maximum) {
  const kit::FileRead read = kit::ReadFilePrefix(file, kMaxListBytes);
  if (read.status != kit::ReadStatus::kOk) Unreadable(file, read);
  std::string_view text = read.bytes;
  int n = 0;
  std::string item;
  for (int turn = 0; turn < maximum; ++turn) {
    if (!ReadItem(text, item)) break;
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
