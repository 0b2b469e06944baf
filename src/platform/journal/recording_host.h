#pragma once
// A host that records another: it passes every call on and writes to a journal whatever the
// answer brought into the program (the clock, input, the display's and the mouse's answers).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/journal/journal_format.h"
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
  PlayerKind player = PlayerKind::kPerson;
  std::string program;  // the program's version
  // Files the session shares with other copies, by the names the game opens them with: what each
  // read of them returned goes into the journal, so a replay needs only the pictures.
  std::vector<std::string> recordedFiles;
};

// Throws FileError when the journal cannot be written. The session gets a new random id, and the
// digest of the pictures in the current folder.
std::unique_ptr<Host> MakeRecordingHost(std::unique_ptr<Host> inner, const RecordingSetup& setup);

// Every record so far reaches the disk, so a copy of the journal taken now holds the session up
// to here (records reach the file as they are made). False when nothing is recorded or the
// journal was lost.
bool FlushJournal();

}  // namespace kit::journal
