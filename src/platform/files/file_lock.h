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

  // Makes the lock file if it is missing and waits for the lock while its holders make progress:
  // every copy that takes the lock marks the file, and the wait gives up only after `patience`
  // with no new holder. A lock file that cannot be used (a folder, a pipe, a device, a dangling
  // link, another user's file or link) gives no lock at once; problem() says why.
  static FileLock Acquire(const std::string& lockPath, std::chrono::milliseconds patience);

  bool held() const { return fd_ >= 0; }
  // Why the lock was not got: what is wrong with the lock file, or that the wait gave up.
  const std::string& problem() const { return problem_; }
  void Release();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  static FileLock Refused(std::string problem);
  int fd_ = -1;
  std::string problem_;
};

}  // namespace kit
