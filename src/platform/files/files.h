#pragma once
// Reading and writing whole files safely: every read is bounded and never blocks on something that
// is not a plain file; every write goes to a file beside the target and is renamed over it only
// when complete, so a crash, a kill or a full disk never leaves a cut-off file behind.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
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
  int systemError = 0;     // its errno, when the system refused
};

// Why a link at the path, or one it leads to, is not to be followed; "" when none is refused.
// In a folder that others may write, a link made by someone other than the player and the
// folder's owner may lead anywhere, so it is refused, as the kernel's protected_symlinks does.
std::string LinkProblem(const std::string& path);

// The whole file, refused without reading further when it is larger than maxBytes.
// Both reads refuse a link that LinkProblem refuses.
FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes);
// At most the first maxBytes of the file.
FileRead ReadFilePrefix(const std::string& path, std::size_t maxBytes);

// Writes bytes to a new file in the target's folder, flushes it to the disk and renames it over
// the target. Returns "" on success, else the reason; the old file is then exactly as it was.
// A new file gets the old one's permissions, or the usual ones for a new file.
// A target that is something else than a plain file (a folder, a device), or that the player could
// not open for writing (read-only, another user's), is refused. A link is followed unless
// LinkProblem refuses it, so the file it names is replaced and the link stays.
// The new file, `.NAME.XXXXXX` beside the target, is locked while it is written.
std::string WriteFileReplacing(const std::string& path, std::string_view bytes);
// Why WriteFileReplacing would refuse the path before writing anything; "" when it would try.
std::string ReplacingProblem(const std::string& path);

// Removes from the current folder the new files of replacing writes that a killed run left:
// those for a target `ours` names, older than a minute, that no writer holds.
void RemoveAbandonedTemporaries(const std::function<bool(std::string_view target)>& ours);

// A file that cannot be opened for what the run was asked to do; the message names it and says why.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Output written as the run goes (the trace, the sound capture): every write goes straight to the
// system, so what was written survives a kill or a crash. The first failed write is reported on
// standard error, the file takes no more, and the run ends with status 1 (see OutputWasLost).
class OutputFile {
 public:
  // Creates or empties the file; throws FileError for a folder, a pipe without a reader or a path
  // that cannot be written. `what` names the file in messages ("trace", "WAV").
  OutputFile(const std::string& path, const std::string& what);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool ok() const { return fd_ >= 0 && !lost_; }
  bool Write(std::string_view bytes);
  // Overwrites bytes already written (a header that counts what follows).
  bool WriteAt(std::int64_t offset, std::string_view bytes);
  // Every write so far reaches the disk itself, not only the system.
  bool Sync();

 private:
  void Lose(int error);

  std::string path_, what_;
  int fd_ = -1;
  bool lost_ = false;
};

// Says on standard error that output the run was asked for is lost, and remembers it.
void ReportLostOutput(const std::string& what, const std::string& path, const std::string& reason);
// True once any output was lost; the program then ends with status 1.
bool OutputWasLost();

}  // namespace kit
