/*
 * Tests a lock that copies of the game share through a file: one holder at a time, a stated reason
 * when it cannot be had, and a wait that lasts as long as others keep getting through. Rivals are
 * played by second Acquire calls in this process, by forked children and by a class that takes
 * flock on the file itself.
 */
#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <thread>
#include <utility>

#include "support/scratch_folder.h"

namespace {

using kit::FileLock;
using namespace std::chrono_literals;

TEST(FileLockTest, OneHolderAtATimeUntilItLetsGo) {
  testing_support::ScratchFolder folder("lock");
  FileLock first = FileLock::Acquire("shared.lock", 0ms);
  ASSERT_TRUE(first.held());
  EXPECT_TRUE(std::filesystem::is_regular_file("shared.lock"));
  // The holder is in this same process, yet the second try fails: the lock belongs to the open
  // file, not to the process.
  EXPECT_FALSE(FileLock::Acquire("shared.lock", 0ms).held());
  EXPECT_FALSE(FileLock::Acquire("shared.lock", 20ms).held()) << "gives up when the patience runs out";

  FileLock moved = std::move(first);
  EXPECT_FALSE(first.held());
  EXPECT_FALSE(FileLock::Acquire("shared.lock", 0ms).held()) << "a move keeps the lock";
  moved.Release();
  // The temporary lets go at the end of the statement, so the next Acquire finds the lock free.
  EXPECT_TRUE(FileLock::Acquire("shared.lock", 0ms).held());
  {
    const FileLock scoped = FileLock::Acquire("shared.lock", 0ms);
    EXPECT_TRUE(scoped.held());
  }
  EXPECT_TRUE(FileLock::Acquire("shared.lock", 0ms).held()) << "let go when the object goes";
}

TEST(FileLockTest, ALockFileThatCannotBeUsedSaysWhyAndAMissingOneIsMade) {
  testing_support::ScratchFolder folder("lock");
  std::filesystem::create_directory("folder.lock");
  ASSERT_EQ(::mkfifo("pipe.lock", 0600), 0);
  std::filesystem::create_symlink("/dev/null", "device.lock");
  std::filesystem::create_symlink("gone", "dangling.lock");
  testing_support::ScratchFolder::Write("stale.lock", "");
  struct Case {
    const char* path;
    const char* problem;  // "" when the lock is got
  };
  const Case cases[] = {
      {"folder.lock", "is a folder"},
      {"pipe.lock", "is not a plain file"},  // and the open does not wait for a writer
      {"device.lock", "is not a plain file"},
      {"dangling.lock", "is a link to nothing"},
      {"no/such/folder.lock", "No such file or directory"},
      {"missing.lock", ""},
      {"stale.lock", ""},
  };
  for (const Case& c : cases) {
    const FileLock lock = FileLock::Acquire(c.path, 0ms);
    EXPECT_EQ(lock.held(), !*c.problem) << c.path;
    EXPECT_EQ(lock.problem(), c.problem) << c.path;
  }
  EXPECT_FALSE(std::filesystem::exists("gone")) << "a dangling link does not make its target";
  EXPECT_TRUE(std::filesystem::is_regular_file("missing.lock"));
}

// Holds the lock on its own open file, as another copy would, and marks new holders as they come.
class OtherCopies {
 public:
  OtherCopies() : fd_(::open("table.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666)) { ::flock(fd_, LOCK_EX); }
  ~OtherCopies() { LetGo(); }
  // Overwrites the count at the start of the file while keeping the lock. To a waiter, a changed
  // count means that another copy got through.
  void NextHolder() {
    ++holders_;
    ASSERT_EQ(::pwrite(fd_, &holders_, sizeof holders_, 0), static_cast<ssize_t>(sizeof holders_));
  }
  void LetGo() {
    // Closing the only descriptor drops the flock. The exchange leaves -1 behind, so the
    // destructor does not close again after an explicit LetGo.
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  }

 private:
  int fd_;
  std::uint64_t holders_ = 0;
};

TEST(FileLockTest, CopiesMakingTheLockFileAtOnceAllGetIt) {
  testing_support::ScratchFolder folder("lock-race");
  for (int round = 0; round < 40; ++round) {
    // A new name each round, so that making the file is part of the race.
    const std::string path = "fresh" + std::to_string(round) + ".lock";
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t copies[6];
    for (pid_t& copy : copies) {
      copy = ::fork();
      ASSERT_GE(copy, 0);
      // The child closes its own write end, as the read sees the end of the pipe only when no copy
      // of that end is open. It leaves by _exit, which skips the parent's test clean-up, and
      // reports 0 for a lock got, 1 for none and 2 for a bad start.
      if (copy == 0) {
        ::close(go[1]);
        char byte = 0;
        if (::read(go[0], &byte, 1) != 0) ::_exit(2);  // all start when the pipe closes
        ::_exit(FileLock::Acquire(path, 5s).held() ? 0 : 1);
      }
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t copy : copies) {
      int status = 0;
      ASSERT_EQ(::waitpid(copy, &status, 0), copy);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy went without the lock in round " << round;
    }
  }
}

TEST(FileLockTest, AWaiterWaitsWhileOtherCopiesGetThroughAndGivesUpWhenTheyStop) {
  testing_support::ScratchFolder folder("lock");
  constexpr auto kPatience = 150ms;
  const auto start = std::chrono::steady_clock::now();
  OtherCopies others;
  std::thread copies([&] {
    // A new holder every 20 ms for twice the patience, then one that keeps it.
    for (int i = 0; i < 15; ++i) {
      std::this_thread::sleep_for(20ms);
      others.NextHolder();
    }
  });
  // The count changes for 15 * 20 = 300 ms, and each change starts the 150 ms of patience again.
  // Giving up therefore takes at least 450 ms, where a plain time limit would end after 150.
  const FileLock gaveUp = FileLock::Acquire("table.lock", kPatience);
  copies.join();
  EXPECT_FALSE(gaveUp.held());
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms + kPatience) << "waited while copies got through";
  EXPECT_EQ(gaveUp.problem(), "held by another copy, and no copy got it for 150 ms");

  // The lock is still held from the first half and comes free only after 300 ms, twice the
  // patience, so the waiter gets it only if the new holders keep it waiting.
  std::thread last([&] {
    for (int i = 0; i < 15; ++i) {
      std::this_thread::sleep_for(20ms);
      others.NextHolder();
    }
    others.LetGo();
  });
  const FileLock got = FileLock::Acquire("table.lock", kPatience);
  last.join();
  EXPECT_TRUE(got.held()) << got.problem();
}

}  // namespace
