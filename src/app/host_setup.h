#pragma once
// Builds the host a run asks for from its options.
#include <memory>

#include "app/options.h"
#include "platform/host.h"

namespace zorbles::app {

// Throws OptionError for a bad date, time or script (the script's message names its line).
std::unique_ptr<kit::Host> MakeHost(const Options& options);

}  // namespace zorbles::app
