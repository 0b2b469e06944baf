// When the answers a waiting program reads can next change. Input can change them at any moment;
// the host wakes for it on its own.
#include <algorithm>
#include <limits>

#include "platform/kit/platform.h"
#include "platform/music/music_speaker.h"
#include "platform/music/music_timing.h"

namespace kit {
namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
// However sure the moment, a wait wakes at least this often.
constexpr std::int64_t kLongestWaitMicros = 1'000'000;
constexpr std::int64_t kTickNumerator = 65'536'000'000LL;  // a tick is this many µs over the timer's rate
constexpr std::int64_t kMicrosPerDay = 86'400'000'000;

// The queue's next start, or the end of what sounds, on the platform's clock.
std::int64_t QueueChangesAt(std::int64_t now) {
  const std::int64_t counts = Speaker().queue.NextChangeCounts(now);
  return counts < 0 ? kNever : CountsToMicrosUp(counts);
}

}  // namespace

// The same answer gives the same moment: a real clock read twice would move it.
std::int64_t Platform::AnswerChangesAt(Reads reads, std::int64_t untilMicros) {
  if (!host_ || reads == Reads::kInput) return 0;
  if (reads == Reads::kUntil) return untilMicros;
  const std::int64_t now = NowMicros();
  if (reads == Reads::kQueue) return QueueChangesAt(now);
  // The next tick of the day's clock, which starts again at midnight.
  const std::int64_t start = host_->Start().microsSinceMidnight;
  const std::int64_t since = (start + now) % kMicrosPerDay;
  const std::int64_t nextTick = since * kTimerHz / kTickNumerator + 1;
  const std::int64_t at = std::min((nextTick * kTickNumerator + kTimerHz - 1) / kTimerHz, kMicrosPerDay);
  return now + at - since;
}

std::int64_t Platform::DueMicros(std::int64_t changesAt) {
  const std::int64_t now = NowMicros();
  std::int64_t due = std::min(changesAt, now + kLongestWaitMicros);
  if (TrapIsOn(Trap::kTimer)) due = std::min(due, nextTimerMicros_);
  if (TrapIsOn(Trap::kMusic)) due = std::min(due, QueueChangesAt(now));
  return due;
}

}  // namespace kit
