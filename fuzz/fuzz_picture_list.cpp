// Any bytes as a picture list file: the reader never crashes, counts 0..10 names and keeps each
// one within its bound.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/picture_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = "/tmp/zorbles-fuzz-list-" + std::to_string(::getpid()) + ".fil";
  // The list is read from a file; a plain write is enough here, where nothing needs to survive.
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) std::abort();
  zorbles::PictureList list;
  zorbles::LoadPictureList(list, file, 10);
  const int count = zorbles::ListCount(list);
  if (count < 0 || count > 10) std::abort();
  for (int i = 1; i <= count; ++i)
    if (list[i].empty() || list[i].size() > 1024) std::abort();
  return 0;
}
