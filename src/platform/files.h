#pragma once
// Reading and writing whole files safely: every read is bounded and never blocks on something that
// is not a plain file; every write goes to a file beside the target and is renamed over it only
// when complete, so a crash, a kill or a full disk never leaves a cut-off file behind.
#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

enum class ReadStatus {
  kOk,
  kNotFound,    // no such file
  kNotRegular,  // a folder, pipe, device or socket: refused without reading
  kTooLarge,    // more than the limit, when the whole file was asked for
  kFailed,      // any other error (permissions, an I/O error); `reason` says which
};

struct FileRead {
  ReadStatus status = ReadStatus::kFailed;
  std::string bytes;
  bool truncated = false;  // the file holds more than `bytes` (only with a prefix read)
  std::string reason;      // what the system said, for messages
};

// The whole file, refused without reading further when it is larger than maxBytes.
FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes);
// At most the first maxBytes of the file.
FileRead ReadFilePrefix(const std::string& path, std::size_t maxBytes);

// Writes bytes to a new file in the target's folder, flushes it to the disk and renames it over
// the target. Returns "" on success, else the reason; the old file is then exactly as it was.
// A new file gets the old one's permissions, or the usual ones for a new file.
std::string WriteFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace kit
