#pragma once
// An advisory lock that several copies of the program take on a lock file before they read and
// rewrite a file they share. The lock is the file's own, held for as long as the object lives, and
// the system drops it when the process dies, however it dies.
#include <chrono>
#include <string>

namespace kit {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Creates the lock file if needed and tries to lock it for up to `patience`; a lock file that
  // cannot be opened, or is not a plain file, gives no lock at once.
  static FileLock Acquire(const std::string& lockPath, std::chrono::milliseconds patience);

  bool held() const { return fd_ >= 0; }
  void Release();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace kit
