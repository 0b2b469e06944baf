#pragma once
// A host that records another: it passes every call on and writes to a journal whatever the
// answer brought into the program (the clock, input, the display's and the mouse's answers).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/kit/host.h"

namespace kit::journal {

struct RecordingSetup {
  std::string path;
  // The clock is kept in whole grains of this many microseconds and read at the end of each
  // Pump, Idle and Sleep: exact for a virtual clock, a millisecond for a real one, so that a
  // session at full speed needs a record a millisecond at most.
  std::int64_t grainMicros = 1;
  std::optional<std::uint32_t> seed;
  std::string commandLine;
};

// Throws FileError when the journal cannot be written.
std::unique_ptr<Host> MakeRecordingHost(std::unique_ptr<Host> inner, const RecordingSetup& setup);

}  // namespace kit::journal
