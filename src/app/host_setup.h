#pragma once
// Builds the host a run asks for from its options.
#include <memory>

#include "app/options.h"
#include "platform/kit/host.h"

namespace zorbles::app {

// Throws OptionError for a bad date, time, script or journal (the script's message names its
// line). A replay takes the seed and the game's switches from its journal into `options`.
std::unique_ptr<kit::Host> MakeHost(Options& options);

}  // namespace zorbles::app
