#pragma once
// A journal watched in a window: the replay host answers the game, so the run is exactly the
// recorded one, while the window shows it and the speaker plays it, paced to the wall clock.
// Space pauses, + and - change the speed, Esc ends; the game never sees these keys. At the
// journal's end the window keeps its last screen until Esc or closing.
#include <memory>

#include "platform/desktop/desktop_host.h"
#include "platform/kit/host.h"

namespace kit {

// Null when no window can be opened.
std::unique_ptr<Host> MakeWatchHost(std::unique_ptr<Host> replay, const DesktopOptions& options, double speed);

}  // namespace kit
