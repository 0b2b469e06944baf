#pragma once
// The screen as the player sees it (without the pointer), kept as a PNG named by the time it was
// taken, in the current folder: the folder the game plays in.
#include <ctime>
#include <string>

#include "platform/kit/kit_state.h"

namespace kit {

// "zorbles-YYYYMMDD-HHMMSS.png"; the second and later shots of one second add "-2", "-3", ...
std::string ScreenshotName(const std::tm& local, int nth);

struct Screenshot {
  std::string file;     // the name it was given
  std::string problem;  // "" when it was written, else why not
};

// Writes the visual page under the first name of that second no file has yet, beside its place
// and renamed there when complete, like every file a player keeps.
Screenshot SaveScreenshot(const KitState& kit, std::time_t now);

}  // namespace kit
