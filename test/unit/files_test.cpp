#include "platform/files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::size_t EntriesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  testing_support::ScratchFolder folder_{"files"};
  const fs::path dir_ = folder_.path();
};

TEST_F(FilesTest, ReadsAreBoundedAndRefuseWhatIsNotAPlainFile) {
  Write("ten", "0123456789");
  fs::create_directory(Path("folder"));
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string path;
    bool whole;
    std::size_t limit;
    kit::ReadStatus status;
    std::string bytes;
    bool truncated;
  };
  const Case cases[] = {
      {"whole, within the limit", Path("ten"), true, 10, kit::ReadStatus::kOk, "0123456789", false},
      {"whole, over the limit", Path("ten"), true, 9, kit::ReadStatus::kTooLarge, "", false},
      {"prefix of a longer file", Path("ten"), false, 4, kit::ReadStatus::kOk, "0123", true},
      {"prefix of the whole file", Path("ten"), false, 10, kit::ReadStatus::kOk, "0123456789", false},
      {"missing", Path("none"), true, 10, kit::ReadStatus::kNotFound, "", false},
      {"missing folder on the way", Path("none/ten"), true, 10, kit::ReadStatus::kNotFound, "", false},
      {"a folder", Path("folder"), true, 10, kit::ReadStatus::kNotRegular, "", false},
      {"a named pipe without a writer", Path("pipe"), true, 10, kit::ReadStatus::kNotRegular, "", false},
      {"an endless device", "/dev/zero", false, 10, kit::ReadStatus::kNotRegular, "", false},
      {"a file whose read fails", "/proc/self/mem", true, 10, kit::ReadStatus::kFailed, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kit::FileRead got = c.whole ? kit::ReadWholeFile(c.path, c.limit) : kit::ReadFilePrefix(c.path, c.limit);
    EXPECT_EQ(got.status, c.status) << got.reason;
    EXPECT_EQ(got.bytes, c.bytes);
    EXPECT_EQ(got.truncated, c.truncated);
    if (c.status != kit::ReadStatus::kOk) {
      EXPECT_FALSE(got.reason.empty());
    }
  }
}

TEST_F(FilesTest, ReplacingWritesTheWholeFileAndKeepsItsPermissions) {
  Write("table", "old");
  ASSERT_EQ(::chmod(Path("table").c_str(), 0640), 0);
  EXPECT_EQ(kit::WriteFileReplacing(Path("table"), "new bytes"), "");
  EXPECT_EQ(kit::ReadWholeFile(Path("table"), 100).bytes, "new bytes");
  struct stat info {};
  ASSERT_EQ(::stat(Path("table").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(EntriesInFolder(), 1u) << "no temporary file is left behind";
}

TEST_F(FilesTest, AFailedReplaceLeavesNothingNewBehind) {
  fs::create_directory(Path("folder"));
  EXPECT_NE(kit::WriteFileReplacing(Path("folder"), "bytes"), "") << "a folder cannot be replaced by a file";
  EXPECT_TRUE(fs::is_directory(Path("folder")));
  EXPECT_NE(kit::WriteFileReplacing(Path("missing/file"), "bytes"), "");
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(FilesTest, ReplacingRefusesDevicesAndFollowsALink) {
  EXPECT_EQ(kit::ReplacingProblem("/dev/null"), "is not a plain file");
  EXPECT_NE(kit::WriteFileReplacing("/dev/null", "bytes"), "") << "a device is never replaced by a file";
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(kit::ReplacingProblem(Path("new")), "");
  EXPECT_EQ(kit::ReplacingProblem(Path("none/new")), "No such file or directory");

  Write("target", "old");
  fs::create_symlink(Path("target"), Path("link"));
  EXPECT_EQ(kit::WriteFileReplacing(Path("link"), "new"), "");
  EXPECT_TRUE(fs::is_symlink(Path("link")));
  EXPECT_EQ(kit::ReadWholeFile(Path("target"), 10).bytes, "new");
  EXPECT_EQ(EntriesInFolder(), 2u);
}

TEST_F(FilesTest, OutputReachesTheFileAtOnceAndAHeaderCanBeRewritten) {
  kit::OutputFile out(Path("out"), "trace");
  EXPECT_TRUE(out.Write("0000 and the rest\n"));
  EXPECT_TRUE(out.WriteAt(0, "1234"));
  std::ostream stream(&out);
  stream << "a line\n";
  EXPECT_TRUE(stream.good());
  EXPECT_EQ(kit::ReadWholeFile(Path("out"), 100).bytes, "1234 and the rest\na line\n") << "nothing waits in a buffer";
}

TEST_F(FilesTest, OutputThatCannotStartThrowsWithoutBlocking) {
  fs::create_directory(Path("folder"));
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  const struct {
    std::string path, says;
  } cases[] = {
      {Path("folder"), "cannot write WAV " + Path("folder") + ": is a folder"},
      {Path("pipe"), "cannot write WAV " + Path("pipe") + ": is a pipe nobody reads"},
      {Path("none/out"), "cannot write WAV " + Path("none/out") + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    try {
      kit::OutputFile out(c.path, "WAV");
      ADD_FAILURE() << "opened " << c.path;
    } catch (const kit::FileError& error) {
      EXPECT_EQ(error.what(), c.says);
    }
  }
}

TEST_F(FilesTest, AFailedWriteIsReportedOnceAndMarksTheOutputLost) {
  testing::internal::CaptureStderr();
  {
    kit::OutputFile out("/dev/full", "trace");
    EXPECT_TRUE(out.ok());
    EXPECT_FALSE(out.Write("a line\n"));
    EXPECT_FALSE(out.ok());
    EXPECT_FALSE(out.Write("another\n"));
    std::ostream stream(&out);
    stream << "more\n";
    EXPECT_TRUE(stream.bad());
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "zorbles: cannot write trace /dev/full: No space left on device\n");
  EXPECT_TRUE(kit::OutputWasLost());
}

}  // namespace
