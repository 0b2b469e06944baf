#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/files/files.h"

namespace kit {
namespace {

constexpr std::chrono::milliseconds kRetryEvery{5};

// The holders so far, counted in the lock file's first bytes: a waiter that sees the count move
// knows the copies ahead of it are getting through.
std::uint64_t Holders(int fd) {
  std::uint64_t count = 0;
  return ::pread(fd, &count, sizeof count, 0) == sizeof count ? count : 0;
}

// Opens the lock file, or makes it; -1 with errno set, or with `problem` for a file of the wrong kind.
int OpenLockFile(const std::string& path, std::string& problem) {
  constexpr int kFlags = O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  for (int attempt = 0; attempt < 3; ++attempt) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
      // Checked before the open, so that a device in its place is never opened.
      if (!S_ISREG(info.st_mode)) {
        problem = S_ISDIR(info.st_mode) ? "is a folder" : "is not a plain file";
        return -1;
      }
      const int fd = ::open(path.c_str(), kFlags);
      if (fd >= 0 || errno != ENOENT) return fd;
    } else if (errno != ENOENT) {
      return -1;
    } else if (::lstat(path.c_str(), &info) == 0) {
      // Another copy may have made the file since the stat: only a link is a link to nothing.
      if (!S_ISLNK(info.st_mode)) continue;
      problem = "is a link to nothing";
      return -1;
    }
    const int fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  problem = "keeps changing";
  return -1;
}

}  // namespace

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), problem_(std::move(other.problem_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    problem_ = std::move(other.problem_);
  }
  return *this;
}

FileLock FileLock::Refused(std::string problem) {
  FileLock lock;
  lock.problem_ = std::move(problem);
  return lock;
}

FileLock FileLock::Acquire(const std::string& lockPath, std::chrono::milliseconds patience) {
  if (std::string problem = LinkProblem(lockPath); !problem.empty()) return Refused(problem);
  std::string problem;
  const int fd = OpenLockFile(lockPath, problem);
  if (fd < 0) return Refused(problem.empty() ? std::strerror(errno) : problem);
  FileLock lock(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return Refused("is not a plain file");
  std::uint64_t seen = Holders(fd);
  auto giveUp = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      const std::uint64_t next = Holders(fd) + 1;
      if (::pwrite(fd, &next, sizeof next, 0) != sizeof next) return Refused(std::strerror(errno));
      return lock;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return Refused(std::strerror(errno));
    const auto now = std::chrono::steady_clock::now();
    if (const std::uint64_t holders = Holders(fd); holders != seen) {
      seen = holders;
      giveUp = now + patience;
    } else if (now >= giveUp) {
      return Refused("held by another copy, and no copy got it for " + std::to_string(patience.count()) + " ms");
    }
    std::this_thread::sleep_for(kRetryEvery);
  }
}

void FileLock::Release() {
  // Closing the only descriptor of the open file drops its lock.
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace kit
