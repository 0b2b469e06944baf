/*
 * Reads plain files up to a limit, and replaces a file by way of a temporary one in the same
 * folder. Reads report a status with a reason, writes only a reason. The order of a write matters:
 * contents, permissions and flush must all succeed before the rename gives the new file the
 * target's name, and the folder is flushed last.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace kit {
namespace {

std::string SystemReason(int error) { return std::strerror(error); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Leaves -1 behind, so the destructor does not close the number a second time.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

FileRead Failure(ReadStatus status, std::string reason) {
  FileRead result;
  result.status = status;
  result.reason = std::move(reason);
  return result;
}

FileRead Read(const std::string& path, std::size_t maxBytes, bool whole) {
  // Non-blocking, so that opening a named pipe returns at once; it is refused below.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    const int error = errno;
    return Failure(error == ENOENT || error == ENOTDIR ? ReadStatus::kNotFound : ReadStatus::kFailed,
                   SystemReason(error));
  }
  struct stat info {};
  // Asks about the opened descriptor, not the path, so the answer concerns the very file that is
  // read below.
  if (::fstat(fd.get(), &info) != 0) return Failure(ReadStatus::kFailed, SystemReason(errno));
  if (!S_ISREG(info.st_mode)) {
    return Failure(ReadStatus::kNotRegular, S_ISDIR(info.st_mode) ? "is a folder" : "is not a plain file");
  }
  // Refuses early, before the buffer is allocated; a file that reports too small a size is still
  // caught by the count after reading.
  if (whole && info.st_size > 0 && static_cast<std::size_t>(info.st_size) > maxBytes) {
    return Failure(ReadStatus::kTooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
  }
  // One byte more than the limit tells whether the file goes on (sizes of /proc files lie).
  std::vector<char> buffer(maxBytes + 1);
  std::size_t got = 0;
  while (got < buffer.size()) {
    const ssize_t n = ::read(fd.get(), buffer.data() + got, buffer.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure(ReadStatus::kFailed, SystemReason(errno));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  FileRead result;
  result.status = ReadStatus::kOk;
  // With a limit of 100 the buffer holds 101 bytes: a file of exactly 100 passes, while a 101st
  // byte means refusal or a cut to 100.
  if (got > maxBytes) {
    if (whole) return Failure(ReadStatus::kTooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    result.truncated = true;
    got = maxBytes;
  }
  result.bytes.assign(buffer.data(), got);
  return result;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t NewFileMode(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // A mask of 022 gives 0644.
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // One write may take only part of the bytes, so the loop goes on with the rest.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes) { return Read(path, maxBytes, true); }

FileRead ReadFilePrefix(const std::string& path, std::size_t maxBytes) { return Read(path, maxBytes, false); }

std::string WriteFileReplacing(const std::string& path, std::string_view bytes) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Sharing the target's folder keeps the rename within one file system. mkostemp fills in the X's
  // in place, so temp then holds the real name for the unlink and the rename.
  std::string temp = FolderOf(path) + "/." + name + ".XXXXXX";
  const mode_t mode = NewFileMode(path);
  Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) return SystemReason(errno);
  // The error arrives as an argument, read from errno before unlink can change it.
  const auto fail = [&](int error) {
    ::unlink(temp.c_str());
    return SystemReason(error);
  };
  // mkostemp creates the file for its owner alone, so the permissions have to be set explicitly.
  if (!WriteAll(fd.get(), bytes) || ::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0) return fail(errno);
  // Closed by hand because close can still report a failed write, which the destructor would drop.
  if (::close(fd.release()) != 0) return fail(errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
  // The rename itself reaches the disk with the folder.
  Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The target is already replaced by now, so a failure here is not returned: a reason would tell
  // the caller that the old file still stands.
  if (folder.get() >= 0) ::fsync(folder.get());
  return "";
}

}  // namespace kit
