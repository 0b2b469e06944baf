// The game-facing calls of sound.h on the speaker's queue.
#include <cmath>
#include <string>

#include "platform/music/music_speaker.h"
#include "platform/music/music_timing.h"
#include "platform/kit/platform.h"
#include "platform/kit/runtime_error.h"
#include "platform/music/sound.h"
#include "platform/files/trace.h"

namespace kit {
namespace {

constexpr int kLowestTone = 37, kHighestTone = 32767;
constexpr double kTickLimit = 65536;
constexpr double kUnitsPerTick = 22;
constexpr int kMaxTrapThreshold = 32;

[[noreturn]] void IllegalCall() { throw RuntimeError(kIllegalFunctionCall, "Illegal function call"); }

std::int64_t Now() { return Platform::Get().NowMicros(); }

void WaitForRoom() {
  ToneQueue& queue = Speaker().queue;
  for (queue.Advance(Now()); queue.Full(); queue.Advance(Now())) PollBoundary(Reads::kQueue);
}

// Polls that wait for a moment the queue already knows: the host can sleep until it comes.
void PollUntilCounts(std::int64_t counts) { Platform::Get().EnterPoll(Reads::kUntil, CountsToMicrosUp(counts)); }

void WaitPlayedOut() {
  ToneQueue& queue = Speaker().queue;
  for (queue.Advance(Now()); !queue.PlayedOut(Now()); queue.Advance(Now())) PollUntilCounts(queue.EndCounts());
}

void Queue(const ToneEntry& entry) {
  WaitForRoom();
  Speaker().queue.Push(entry, Now());
}

// The tune as the trace shows it: each '=' followed by the number it takes.
std::string WithRefs(std::string_view tune, std::span<const int> refs) {
  std::string text;
  std::size_t next = 0;
  for (const char c : tune) {
    text += c;
    if (c == '=' && next < refs.size()) text += std::to_string(refs[next++]);
  }
  return text;
}

}  // namespace

SpeakerState& Speaker() {
  static SpeakerState speaker;
  return speaker;
}

void PlayMusic(std::string_view tune, std::span<const int> refs) {
  Boundary();
  TraceMusic(WithRefs(tune, refs));
  bool queued = false;
  ReadTune(tune, refs, Speaker().settings, [&queued](const ToneEntry& entry) {
    Queue(entry);
    queued = true;
  });
  // A tune of settings only returns at once, even one that switches to foreground.
  if (queued && !Speaker().settings.background) WaitPlayedOut();
}

void PlayTone(int frequency, double ticks) {
  Boundary();
  TraceTone(frequency, ticks);
  if (frequency < 0 || (frequency > 0 && frequency < kLowestTone) || frequency > kHighestTone) IllegalCall();
  if (!(ticks >= 0 && ticks < kTickLimit)) IllegalCall();
  // nearbyint in the default rounding mode sends an exact half to the even neighbour.
  const int units = static_cast<int>(std::nearbyint(kUnitsPerTick * ticks));
  if (units == 0) return;
  if (!Speaker().settings.background) WaitPlayedOut();
  Queue({frequency, units, true});
}

int NotesWaiting() {
  PollBoundary(Reads::kQueue);
  ToneQueue& queue = Speaker().queue;
  queue.Advance(Now());
  return queue.NotesWaiting();
}

void WaitNotesStarted() {
  ToneQueue& queue = Speaker().queue;
  do {
    const std::int64_t last = queue.LastCountedStartCounts();
    if (last < 0)
      PollBoundary(Reads::kQueue);
    else
      PollUntilCounts(last);
    queue.Advance(Now());
  } while (queue.NotesWaiting() != 0);
}

void SetMusicTrapThreshold(int n) {
  Boundary();
  if (n < 1 || n > kMaxTrapThreshold) IllegalCall();
  Speaker().queue.SetTrapThreshold(n);
}

}  // namespace kit
