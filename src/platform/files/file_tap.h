#pragma once
// Where a journal meets the files: a recording learns what each read returned, a replay answers
// reads from its journal instead of the disk, and a listener learns that a replacing write is done
// (a client that sends the session once the game wrote its table).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace kit {

struct ReadTap {
  // Asked before the disk is read: an answer stands for the read.
  std::function<std::optional<FileRead>(const std::string& path)> answer;
  // Told what every read returned, from the disk or from the answer.
  std::function<void(const std::string& path, const FileRead& read)> saw;
};

// One tap at a time; an empty one reads the disk as usual. Returns the tap it replaces, so that a
// watcher can put itself around a replay's answers.
ReadTap SetReadTap(ReadTap tap);

// Told after every replacing write that reached the disk.
using WriteListener = std::function<void(const std::string& path, std::string_view bytes)>;
void SetWriteListener(WriteListener listener);

// For files.cpp: the tap's answer or the disk's, and the listener.
FileRead TappedRead(const std::string& path, const std::function<FileRead()>& fromDisk);
void TellWritten(const std::string& path, std::string_view bytes);

}  // namespace kit
