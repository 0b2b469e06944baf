#pragma once
// A host that plays a journal back: the clock, the input and the answers the recording got, at
// the same places, on no clock of its own, so a replay runs as fast as the machine allows. At
// each record it checks that the program is where the recording was, and at each check that
// the screen is the same; the first difference stops the replay with a message naming the place.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/kit/host.h"
#include "platform/journal/journal_reader.h"
#include "platform/music/music_queue.h"

namespace kit::journal {

// The exit status of a replay that went out of step or ran past its journal.
inline constexpr int kExitOutOfStep = 4;

// What listens to the replay's sound (a WAV capture) on the replay's clock, made when the host is
// and ended with it.
using ReplayListening = std::function<std::unique_ptr<SpeakerListener>(std::function<std::int64_t()> clock)>;

// `reader` holds a journal without a problem. Reads of the files the journal holds are answered
// from it while the host lives. Whatever `listening` throws comes out of here.
std::unique_ptr<Host> MakeReplayHost(Reader reader, const ReplayListening& listening = {});

// True once a replay stopped out of step (the message is on standard error).
bool ReplayWentOutOfStep();

// A watcher ended the replay before its journal did: the end is not out of step.
void LeaveReplayEarly();

// Why the last replay stopped before the end of its journal; an empty message when it did not.
struct ReplayStop {
  std::string message;
  bool cutShort = false;  // only because the journal ends there (a session still going, or killed)
  double seconds = 0;     // into the session
};
const ReplayStop& LastReplayStop();

}  // namespace kit::journal
