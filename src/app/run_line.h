#pragma once
// The trace's first line: what a run depends on besides its input, so it can be run again.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/kit/host.h"

namespace zorbles::app {

// "seed N date MM-DD-YYYY time HH:MM:SS", with "seed clock" when no seed was given (the game then
// seeds itself from the clock at that start, so the same date and time give the same seed).
std::string RunLineText(std::optional<std::uint32_t> seed, const kit::CalendarStart& start);
// Writes it as the trace's "run" line, before anything else.
void TraceRunLine(std::optional<std::uint32_t> seed, kit::Host& host);

}  // namespace zorbles::app
