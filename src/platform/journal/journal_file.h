#pragma once
// A journal's bytes on their way to its file. A session adds a record at almost every call of
// the program, and a system call for each cost more than the game itself: the bytes wait in
// memory and go to the file in large pieces.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace kit::journal {

class JournalFile {
 public:
  // Throws FileError as OutputFile does.
  explicit JournalFile(const std::string& path) : file_(path, "journal") {}
  ~JournalFile() { Drain(); }
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  void Append(std::string_view bytes);
  // Overwrites bytes appended before, whether they are still waiting or in the file.
  void Patch(std::int64_t offset, std::string_view bytes);
  // Writes what waits; false once the file lost output.
  bool Drain();
  // Drain, then every byte reaches the disk itself.
  bool Sync();

 private:
  OutputFile file_;
  std::string waiting_;
  std::int64_t drained_ = 0;  // bytes already handed to the file
  // Changes to bytes in the file, by offset: a repeat count raised a thousand times goes once.
  std::map<std::int64_t, char> changed_;
};

}  // namespace kit::journal
