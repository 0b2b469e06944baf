#include "platform/journal/journal_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/files.h"

namespace {

constexpr std::size_t kLimit = std::size_t{1} << 24;

std::string FileBytes(const std::string& path) { return kit::ReadWholeFile(path, kLimit).bytes; }

// Appends and patches as a session's writer makes them, with a model string beside: whatever
// waited in memory or went to the file already, the file ends as the model.
TEST(JournalFileTest, PatchesLandWhereverTheirBytesAreAndTheFileEndsWhole) {
  const std::string path = testing::TempDir() + "/journal_file_test.zj";
  std::string model;
  {
    kit::journal::JournalFile file(path);
    for (int i = 0; i < 30'000; ++i) {
      const std::string record = "record " + std::to_string(i) + ";";
      file.Append(record);
      model += record;
      // A count rewritten in the record just made, one long ago, and one across what was drained.
      const std::int64_t offsets[] = {static_cast<std::int64_t>(model.size()) - 2, i * 7, (i * 131) % static_cast<std::int64_t>(model.size())};
      for (const std::int64_t offset : offsets) {
        const std::string patch = i % 2 ? "#" : "%%";
        if (offset + static_cast<std::int64_t>(patch.size()) > static_cast<std::int64_t>(model.size())) continue;
        file.Patch(offset, patch);
        model.replace(static_cast<std::size_t>(offset), patch.size(), patch);
      }
    }
    ASSERT_GT(model.size(), std::size_t{256} << 10);  // several pieces went to the file on the way
    EXPECT_LT(FileBytes(path).size(), model.size());
    EXPECT_TRUE(file.Sync());
    EXPECT_EQ(FileBytes(path), model);
    file.Append("end");
    model += "end";
  }
  EXPECT_EQ(FileBytes(path), model);
  std::filesystem::remove(path);
}

}  // namespace
