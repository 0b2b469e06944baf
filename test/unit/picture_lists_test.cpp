/*
 * Writes small list files into a temporary folder, loads them with LoadPictureList and checks the
 * names, the count and the errors raised. In a loaded list the names start at entry 1, and entry 0
 * holds their count as text with a leading space. The last test covers the number and trimming
 * helpers that work on such text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "platform/kit/runtime_error.h"
#include "shell/picture_lists.h"
#include "shell/text_util.h"

namespace {

namespace fs = std::filesystem;
using zorbles::PictureList;

class PictureListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("zorbles-lists-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  PictureList Load(const std::string& contents) {
    const fs::path file = dir_ / "list.fil";
    // The unnamed stream is destroyed at the end of this statement, so the file is written out and
    // closed before the load. Binary mode keeps the line ends exactly as given.
    std::ofstream(file, std::ios::binary) << contents;
    PictureList list;
    zorbles::LoadPictureList(list, file.string(), 10);
    return list;
  }
  fs::path dir_;
};

TEST_F(PictureListTest, ReadsOneNamePerLineWithTheCountInEntryZero) {
  // The three names end in a bare newline, in spaces with a carriage return, and at the end of the
  // file.
  const PictureList list = Load("a.pcx\n  b.pcx  \r\nc.pcx");
  EXPECT_EQ(list[0], " 3");
  EXPECT_EQ(list[1], "a.pcx");
  EXPECT_EQ(list[2], "b.pcx");
  EXPECT_EQ(list[3], "c.pcx");
  EXPECT_EQ(zorbles::ListCount(list), 3);
}

TEST_F(PictureListTest, KeepsAtMostTenNames) {
  std::string text;
  for (int i = 1; i <= 12; ++i) text += "p" + std::to_string(i) + ".pcx\n";
  const PictureList list = Load(text);
  EXPECT_EQ(list[0], " 10");
  EXPECT_EQ(list[10], "p10.pcx");
}

TEST_F(PictureListTest, BlankItemsCountTowardsTheTenWithoutBeingKept) {
  // a.pcx is item 1, the eight blank lines are items 2 to 9 and b.pcx is item 10, so c.pcx is
  // never reached.
  const PictureList list = Load("a.pcx\n\n\n\n\n\n\n\n\nb.pcx\nc.pcx\n");
  EXPECT_EQ(list[0], " 2");
  EXPECT_EQ(list[2], "b.pcx");
}

TEST_F(PictureListTest, ACommaEndsAnItem) {
  const PictureList list = Load("a.pcx, b.pcx\n");
  EXPECT_EQ(list[0], " 2");
  EXPECT_EQ(list[2], "b.pcx");
}

TEST_F(PictureListTest, AnEmptyFileLeavesTheCountEmpty) {
  const PictureList list = Load("");
  EXPECT_EQ(list[0], "");
  EXPECT_EQ(zorbles::ListCount(list), 0);
}

TEST_F(PictureListTest, AFileThatCannotBeReadIsARunTimeErrorWithTheReason) {
  fs::create_directory(dir_ / "folder.fil");
  // Opening a pipe for reading normally blocks until a writer comes, so the loader must refuse it
  // by its file type or this test would hang.
  ASSERT_EQ(::mkfifo((dir_ / "pipe.fil").c_str(), 0600), 0);
  // /dev/zero would never reach an end. /proc/self/mem does count as a plain file and fails only
  // when it is read, which is why its error number differs.
  const struct {
    std::string file;
    int number;
    std::string detail;
  } cases[] = {
      {(dir_ / "missing.fil").string(), 53, "File not found: " + (dir_ / "missing.fil").string()},
      {(dir_ / "folder.fil").string(), 75, "cannot read " + (dir_ / "folder.fil").string() + ": is a folder"},
      {(dir_ / "pipe.fil").string(), 75, "cannot read " + (dir_ / "pipe.fil").string() + ": is not a plain file"},
      {"/dev/zero", 75, "cannot read /dev/zero: is not a plain file"},
      {"/proc/self/mem", 57, "cannot read /proc/self/mem: Input/output error"},
  };
  for (const auto& c : cases) {
    PictureList list;
    try {
      zorbles::LoadPictureList(list, c.file, 10);
      ADD_FAILURE() << "read " << c.file;
    } catch (const kit::RuntimeError& error) {
      EXPECT_EQ(error.number(), c.number) << c.file;
      EXPECT_EQ(error.what(), c.detail);
    }
  }
}

TEST_F(PictureListTest, ReadsOnlyWhatTenShortNamesCanTake) {
  const std::string longName(5000, 'x');
  // The rest of the long name is discarded up to the line end; otherwise it would take entry 3
  // from b.pcx.
  PictureList list = Load("a.pcx\n" + longName + "\nb.pcx\n");
  EXPECT_EQ(list[0], " 3");
  EXPECT_EQ(list[2], longName.substr(0, 1024)) << "an item is cut at 1024 characters";
  EXPECT_EQ(list[3], "b.pcx");
  // b.pcx starts 70,006 bytes into the file, beyond the limit of 65,536.
  list = Load("a.pcx\n" + std::string(70'000, ' ') + "b.pcx\n");
  EXPECT_EQ(list[0], " 1") << "nothing past the first 64 KiB is read";
}

// NumText removes the first character whatever it is, so a minus sign is lost as well: -5 becomes
// 5.
TEST(TextUtilTest, NumTextDropsTheSignPlace) {
  EXPECT_EQ(zorbles::NumText(7), "7");
  EXPECT_EQ(zorbles::NumText(0), "0");
  EXPECT_EQ(zorbles::NumText(-5), "5");
  EXPECT_EQ(zorbles::NumText(-123), "123");
  EXPECT_EQ(zorbles::SignedText(53), " 53");
  EXPECT_EQ(zorbles::TrimText("  a b  "), "a b");
  EXPECT_EQ(zorbles::TrimText("   "), "");
}

}  // namespace
