/*
 * Finds a free file name for the given second, renders the screen into an RGB buffer and writes
 * that as a PNG. A failure comes back as text in the result, not as an exception.
 */
#include "platform/files/screenshot.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/display/frame.h"
#include "platform/pcx/image_file.h"

namespace kit {
namespace {

// More shots than this in one second are held down keys, not a player's choice.
constexpr int kMaxShotsPerSecond = 99;

}  // namespace

std::string ScreenshotName(const std::tm& local, int nth) {
  char name[48];
  std::snprintf(name, sizeof name, "zorbles-%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  // The first shot of a second has no number; with nth 2 the name ends in `-2.png`.
  return std::string(name) + (nth > 1 ? "-" + std::to_string(nth) : "") + ".png";
}

Screenshot SaveScreenshot(const KitState& kit, std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  Screenshot shot;
  for (int nth = 1;; ++nth) {
    shot.file = ScreenshotName(local, nth);
    std::error_code error;
    // symlink_status looks at the name itself, so a link whose target is missing still counts as
    // taken.
    if (!std::filesystem::exists(std::filesystem::symlink_status(shot.file, error))) break;
    if (nth == kMaxShotsPerSecond) {
      shot.problem = "too many in one second";
      return shot;
    }
  }
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kScreenW) * kScreenH * 3);
  RenderRgb(kit, rgb.data());
  shot.problem = WritePng(shot.file, kScreenW, kScreenH, rgb.data());
  return shot;
}

}  // namespace kit
