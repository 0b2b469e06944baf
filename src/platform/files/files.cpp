/*
 * Reads files up to a byte limit, replaces files through a locked temporary, and keeps output
 * files open for writes made as the run goes. A public read goes through the tap, and the disk
 * reader runs only when the tap gives no answer. A replacing write runs the refusal checks,
 * resolves the link, fills and syncs the temporary, renames it and then tells the listener. The
 * clean-up of leftovers recognises that temporary by its name and its lock, so writer and clean-up
 * must agree on both. Failures come back as a status or a reason text, except that opening an
 * output file throws.
 */
#include "platform/files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

#include "platform/files/file_tap.h"

namespace kit {
namespace {

std::string SystemReason(int error) { return std::strerror(error); }

// Owns one descriptor and closes it on every way out of a scope; copying is forbidden because two
// owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

FileRead Failure(ReadStatus status, std::string reason, int systemError = 0) {
  FileRead result;
  result.status = status;
  result.reason = std::move(reason);
  result.systemError = systemError;
  return result;
}

FileRead SystemFailure(ReadStatus status, int error) { return Failure(status, SystemReason(error), error); }

FileRead Read(const std::string& path, std::size_t maxBytes, bool whole) {
  if (std::string problem = LinkProblem(path); !problem.empty()) return Failure(ReadStatus::kFailed, problem);
  // Non-blocking, so that opening a named pipe returns at once; it is refused below.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    const int error = errno;
    // ENOTDIR counts as not found too: in `a.txt/b`, where a.txt is a plain file, there can be no
    // b.
    return SystemFailure(error == ENOENT || error == ENOTDIR ? ReadStatus::kNotFound : ReadStatus::kFailed, error);
  }
  struct stat info {};
  // Asking the open descriptor rather than the path ties the type and size to the file that will
  // be read, even if the name is reused meanwhile.
  if (::fstat(fd.get(), &info) != 0) return SystemFailure(ReadStatus::kFailed, errno);
  if (!S_ISREG(info.st_mode)) {
    return Failure(ReadStatus::kNotRegular, S_ISDIR(info.st_mode) ? "is a folder" : "is not a plain file");
  }
  if (whole && info.st_size > 0 && static_cast<std::size_t>(info.st_size) > maxBytes) {
    return Failure(ReadStatus::kTooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
  }
  // One byte more than the limit tells whether the file goes on (sizes of /proc files lie). The
  // buffer starts at the size the file claims and grows only when it fills up.
  constexpr std::size_t kFirstGuess = 64 * 1024;
  const std::size_t limit = maxBytes + 1;
  // With a limit of 100, a 5-byte file gets a buffer of 6: the first read returns 5, the second
  // finds the end in the spare byte, and nothing has to grow. A file that claims 0 bytes starts at
  // 64 KiB, or at one byte over the limit if that is less.
  const std::size_t claimed = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : kFirstGuess;
  FileRead result;
  result.bytes.resize(std::min(limit, claimed));
  std::size_t got = 0;
  while (got < limit) {
    if (got == result.bytes.size()) result.bytes.resize(std::min(limit, 2 * got));
    const ssize_t n = ::read(fd.get(), result.bytes.data() + got, result.bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return SystemFailure(ReadStatus::kFailed, errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  result.status = ReadStatus::kOk;
  // A prefix read with a limit of 10 on a 12-byte file stops at 11 bytes, marks the result
  // truncated and drops the eleventh. A whole read gets in here only when the file holds more than
  // its size said.
  if (got > maxBytes) {
    if (whole) return Failure(ReadStatus::kTooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    result.truncated = true;
    got = maxBytes;
  }
  result.bytes.resize(got);
  return result;
}

// `a/b` gives `a`, `/x` gives `/`, and a bare `x` gives `.`, so the result can always be opened or
// joined as a folder.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t NewFileMode(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  // The mask can only be read by setting it, so it is set to 0 and put back at once. With a mask
  // of 022 a new file gets 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The file a link names, so that replacing it keeps the link; the path itself for anything else.
std::string Resolved(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  // realpath returns memory from malloc, hence free as the deleter. For a link whose target is
  // missing it returns null, and the link's own path is used.
  std::unique_ptr<char, decltype(&std::free)> target(::realpath(path.c_str(), nullptr), &std::free);
  return target ? std::string(target.get()) : path;
}

// A file the player may write: the open that writing it in place would take, without emptying it.
std::string WritableProblem(const std::string& path) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  return fd.get() < 0 ? SystemReason(errno) : "";
}

// `.NAME.` followed by the six letters and digits mkostemp puts in place of XXXXXX.
std::string TemporaryTarget(std::string_view name) {
  constexpr std::size_t kSuffix = 6;
  // The shortest match has nine characters: `.a.b1C2d3` gives `a`. An empty result means the name
  // is not that of a temporary.
  if (name.size() < kSuffix + 3 || name.front() != '.' || name[name.size() - kSuffix - 1] != '.') return "";
  for (const char c : name.substr(name.size() - kSuffix))
    if (!std::isalnum(static_cast<unsigned char>(c))) return "";
  return std::string(name.substr(1, name.size() - kSuffix - 2));
}

// A short write goes on with the bytes that are left, and an interrupted one is tried again. On
// false, errno still holds the cause, so callers must read it before any other system call.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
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

std::string LinkProblem(const std::string& path) {
  // Every link on the way counts: the player's own link may lead to one planted elsewhere.
  constexpr int kMostLinks = 40;
  std::string at = path;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat link {}, folder {};
    // The walk ends well at the first thing that is not a link. A path that cannot be looked at
    // ends it too, which leaves that error to the caller's own open or stat.
    if (::lstat(at.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return "";
    if (::stat(FolderOf(at).c_str(), &folder) != 0) return SystemReason(errno);
    const bool shared = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid)
      return "is a link another user made in a shared folder";
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
    if (length < 0) return SystemReason(errno);
    // readlink writes no terminator, so its returned length alone says where the target ends.
    target.resize(static_cast<std::size_t>(length));
    // A relative target counts from the folder of the link, not from the current one: `logs/a`
    // pointing to `b` goes on at `logs/b`.
    at = target.front() == '/' ? target : FolderOf(at) + "/" + target;
  }
  return SystemReason(ELOOP);
}

// The limit and the link check belong to the disk read inside the lambda; neither is applied to an
// answer that comes from the tap.
FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  return TappedRead(path, [&] { return Read(path, maxBytes, true); });
}

FileRead ReadFilePrefix(const std::string& path, std::size_t maxBytes) {
  return TappedRead(path, [&] { return Read(path, maxBytes, false); });
}

std::string ReplacingProblem(const std::string& linkOrPath) {
  if (std::string problem = LinkProblem(linkOrPath); !problem.empty()) return problem;
  const std::string path = Resolved(linkOrPath);
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (!S_ISREG(info.st_mode)) return "is not a plain file";
  } else if (errno != ENOENT) {
    return SystemReason(errno);
  }
  const std::string folder = FolderOf(path);
  if (::stat(folder.c_str(), &info) != 0) return SystemReason(errno);
  if (!S_ISDIR(info.st_mode)) return SystemReason(ENOTDIR);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return SystemReason(errno);
  // lstat also finds a link whose target is missing, for which stat gave ENOENT above; opening it
  // for writing then fails, and the path is refused.
  if (::lstat(path.c_str(), &info) == 0) return WritableProblem(path);
  return "";
}

std::string WriteFileReplacing(const std::string& linkOrPath, std::string_view bytes) {
  if (std::string problem = ReplacingProblem(linkOrPath); !problem.empty()) return problem;
  const std::string path = Resolved(linkOrPath);
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The temporary sits in the target's own folder because rename cannot cross file systems.
  std::string temp = FolderOf(path) + "/." + name + ".XXXXXX";
  const mode_t mode = NewFileMode(path);
  // mkostemp creates with O_EXCL; O_NOFOLLOW says it again for a name another user planted.
  Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC | O_NOFOLLOW));
  if (fd.get() < 0) return SystemReason(errno);
  // The error comes in by value, taken from errno before unlink can change it.
  const auto fail = [&](int error) {
    ::unlink(temp.c_str());
    return SystemReason(error);
  };
  // The lock tells RemoveAbandonedTemporaries that the file is being written; a second descriptor
  // keeps it until the rename, past the close that reports the last write errors.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return fail(errno);
  // A duplicate shares the open file and therefore its lock, which lasts until both descriptors
  // are closed.
  const Descriptor held(::dup(fd.get()));
  if (held.get() < 0) return fail(errno);
  // mkostemp creates the file for its owner alone, so the mode is set here. The sync has to come
  // before the rename: otherwise a crash could leave the target's name on data that never reached
  // the disk.
  if (!WriteAll(fd.get(), bytes) || ::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0) return fail(errno);
  // Releasing first keeps the destructor from closing the same number again.
  if (::close(fd.release()) != 0) return fail(errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
  // The rename itself reaches the disk with the folder.
  Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
  // The listener gets the path as the caller gave it, not the file a link led to.
  TellWritten(linkOrPath, bytes);
  return "";
}

void RemoveAbandonedTemporaries(const std::function<bool(std::string_view target)>& ours) {
  constexpr std::time_t kAbandonedAfter = 60;
  const auto close = [](DIR* open) { ::closedir(open); };
  std::unique_ptr<DIR, decltype(close)> folder(::opendir("."), close);
  if (!folder) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(folder.get())) {
    const std::string name = entry->d_name;
    const std::string target = TemporaryTarget(name);
    if (target.empty() || !ours(target)) continue;
    Descriptor fd(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {}, named {};
    if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) continue;
    // The age also covers the moment between a writer creating its temporary and locking it. A
    // file dated in the future gives a negative age and is kept.
    if (opened.st_uid != ::geteuid() || now - opened.st_mtime < kAbandonedAfter) continue;
    // A lock that cannot be had at once means a writer is still at work, so the file is left
    // alone.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    // Still the file that was locked, not one made under the same name since.
    if (::lstat(name.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
      ::unlink(name.c_str());
  }
}

OutputFile::OutputFile(const std::string& path, const std::string& what) : path_(path), what_(what) {
  // Non-blocking, so that a pipe without a reader is refused at once instead of waiting for one.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    const int error = errno;
    const std::string reason = error == EISDIR  ? "is a folder"
                               : error == ENXIO ? "is a pipe nobody reads"
                                                : SystemReason(error);
    throw FileError("cannot write " + what + " " + path + ": " + reason);
  }
  const int flags = ::fcntl(fd_, F_GETFL);
  // Only the open had to be non-blocking. With the flag left on, a write to a full pipe would fail
  // with EAGAIN instead of waiting for the reader.
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    // The destructor does not run when a constructor throws, so the descriptor is closed here,
    // after errno has been saved from that close.
    const int error = errno;
    ::close(fd_);
    throw FileError("cannot write " + what + " " + path + ": " + SystemReason(error));
  }
}

OutputFile::~OutputFile() {
  // Closing can bring up a write error that was held back; it is reported unless this file has
  // already reported a loss.
  if (fd_ >= 0 && ::close(fd_) != 0 && !lost_) Lose(errno);
}

void OutputFile::Lose(int error) {
  lost_ = true;
  ReportLostOutput(what_, path_, SystemReason(error));
}

bool OutputFile::Write(std::string_view bytes) {
  // After the first loss this turns every later call away, so one file gives one message and takes
  // no bytes after a gap.
  if (!ok()) return false;
  if (!WriteAll(fd_, bytes)) Lose(errno);
  return ok();
}

bool OutputFile::Sync() {
  if (!ok()) return false;
  if (::fdatasync(fd_) != 0) Lose(errno);
  return ok();
}

bool OutputFile::WriteAt(std::int64_t offset, std::string_view bytes) {
  if (!ok()) return false;
  while (!bytes.empty()) {
    // pwrite leaves the file position alone, so after a header has been patched the next Write
    // still goes on where the last one ended.
    const ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      Lose(errno);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return true;
}

namespace {
// Shared by all output files and set once for good, so a loss is remembered after the file that
// had it is gone.
bool outputLost = false;
}  // namespace

void ReportLostOutput(const std::string& what, const std::string& path, const std::string& reason) {
  outputLost = true;
  std::fprintf(stderr, "zorbles: cannot write %s %s: %s\n", what.c_str(), path.c_str(), reason.c_str());
}

bool OutputWasLost() { return outputLost; }

}  // namespace kit
