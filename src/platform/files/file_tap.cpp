/*
 * Keeps one process-wide read tap and one write listener, each in a function-local static made at
 * first use. A tapped read takes the tap's answer or else calls the disk reader, then shows the
 * result to the watcher before returning it.
 */
#include "platform/files/file_tap.h"

#include <utility>

namespace kit {
namespace {

ReadTap& Tap() {
  static ReadTap tap;
  return tap;
}

WriteListener& Listener() {
  static WriteListener listener;
  return listener;
}

}  // namespace

ReadTap SetReadTap(ReadTap tap) { return std::exchange(Tap(), std::move(tap)); }

void SetWriteListener(WriteListener listener) { Listener() = std::move(listener); }

FileRead TappedRead(const std::string& path, const std::function<FileRead()>& fromDisk) {
  std::optional<FileRead> answer;
  if (Tap().answer) answer = Tap().answer(path);
  FileRead read = answer ? std::move(*answer) : fromDisk();
  if (Tap().saw) Tap().saw(path, read);
  return read;
}

void TellWritten(const std::string& path, std::string_view bytes) {
  if (Listener()) Listener()(path, bytes);
}

}  // namespace kit
