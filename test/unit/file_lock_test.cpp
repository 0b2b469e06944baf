#include "platform/files/file_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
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
  EXPECT_FALSE(FileLock::Acquire("shared.lock", 0ms).held());
  EXPECT_FALSE(FileLock::Acquire("shared.lock", 20ms).held()) << "gives up when the patience runs out";

  FileLock moved = std::move(first);
  EXPECT_FALSE(first.held());
  EXPECT_FALSE(FileLock::Acquire("shared.lock", 0ms).held()) << "a move keeps the lock";
  moved.Release();
  EXPECT_TRUE(FileLock::Acquire("shared.lock", 0ms).held());
  {
    const FileLock scoped = FileLock::Acquire("shared.lock", 0ms);
    EXPECT_TRUE(scoped.held());
  }
  EXPECT_TRUE(FileLock::Acquire("shared.lock", 0ms).held()) << "let go when the object goes";
}

TEST(FileLockTest, NoLockWhereTheLockFileCannotBe) {
  testing_support::ScratchFolder folder("lock");
  std::filesystem::create_directory("folder.lock");
  EXPECT_FALSE(FileLock::Acquire("folder.lock", 0ms).held());
  ASSERT_EQ(::mkfifo("pipe.lock", 0600), 0);
  EXPECT_FALSE(FileLock::Acquire("pipe.lock", 0ms).held()) << "and the open does not wait for a writer";
  EXPECT_FALSE(FileLock::Acquire("no/such/folder.lock", 0ms).held());
}

}  // namespace
