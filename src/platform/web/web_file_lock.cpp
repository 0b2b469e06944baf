// The page's lock: a Web Lock of the browser, named for the lock file, shared by every tab of the
// page's address. Each tab holds its own copy of the player's files, so the file the lock guards
// (the lock file's name without ".lock") is read afresh from the browser's storage once the lock
// is held, and the lock is let go only once what the tab wrote is back in that storage.
#include "platform/files/file_lock.h"

#include <string>
#include <utility>

extern "C" {
// web_locks.js: waits up to `patienceMillis` for the lock; returns its number, or -1.
int zw_lock_acquire(const char* lockPath, int patienceMillis);
void zw_lock_release(int lock);
}

namespace kit {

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

// The wait gives up only after `patience` with no tab taking the lock (web_locks.js).
FileLock FileLock::Acquire(const std::string& lockPath, std::chrono::milliseconds patience) {
  const int lock = zw_lock_acquire(lockPath.c_str(), static_cast<int>(patience.count()));
  if (lock < 0) return Refused("another tab of the game held it too long");
  return FileLock(lock);
}

void FileLock::Release() {
  if (fd_ >= 0) zw_lock_release(std::exchange(fd_, -1));
}

}  // namespace kit
