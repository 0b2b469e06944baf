#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

namespace kit {
namespace {

constexpr std::chrono::milliseconds kRetryEvery{5};

}  // namespace

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileLock FileLock::Acquire(const std::string& lockPath, std::chrono::milliseconds patience) {
  // Non-blocking, so that a named pipe in its place cannot stall the open; it is refused below.
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return {};
  FileLock lock(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return {};
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return lock;
    if (errno != EWOULDBLOCK && errno != EINTR) return {};
    if (std::chrono::steady_clock::now() >= giveUp) return {};
    std::this_thread::sleep_for(kRetryEvery);
  }
}

void FileLock::Release() {
  // Closing the only descriptor of the open file drops its lock.
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace kit
