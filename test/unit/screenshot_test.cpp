/*
 * Checks how a saved screenshot is named and what saving leaves in the folder. Saving is given
 * only a time, so two shots with the same time must still come out as two files.
 */
#include "platform/files/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ScreenshotName, CarriesTheTimeAndCountsShotsOfOneSecond) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so month 0 must be printed as 01.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 2;
  t.tm_hour = 3;
  t.tm_min = 4;
  t.tm_sec = 5;
  // The first shot of a second carries no number; the count shows from 2 on.
  EXPECT_EQ(kit::ScreenshotName(t, 1), "zorbles-20260102-030405.png");
  EXPECT_EQ(kit::ScreenshotName(t, 2), "zorbles-20260102-030405-2.png");
  EXPECT_EQ(kit::ScreenshotName(t, 12), "zorbles-20260102-030405-12.png");
}

TEST(ScreenshotTest, ShotsOfOneSecondKeepEachOtherAndAreWholePngs) {
  const testing_support::ScratchFolder folder("shots");
  kit::KitState kit;
  const std::time_t now = 1'800'000'000;
  const kit::Screenshot first = kit::SaveScreenshot(kit, now);
  const kit::Screenshot second = kit::SaveScreenshot(kit, now);
  ASSERT_EQ(first.problem, "");
  ASSERT_EQ(second.problem, "");
  EXPECT_NE(first.file, second.file);
  std::size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    ++entries;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // These eight bytes are the PNG signature.
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n") << entry.path();
  }
  EXPECT_EQ(entries, 2u) << "a temporary file is left behind";
}

}  // namespace
