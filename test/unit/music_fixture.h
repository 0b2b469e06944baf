#pragma once
// The speaker on the virtual-clock host, with every entry the queue schedules recorded.
#include <ostream>
#include <vector>

#include "platform/music/music_speaker.h"
#include "platform/kit/platform.h"
#include "support/virtual_host.h"

namespace kit {
inline void PrintTo(const ToneEntry& e, std::ostream* os) {
  *os << '{' << e.frequency << ' ' << e.units << (e.counted ? " counted}" : " uncounted}");
}
}  // namespace kit

namespace music_testing {

// Records each scheduled tone and passes it on to the listener that was there before.
class Recorder : public kit::SpeakerListener {
 public:
  void Scheduled(const kit::ScheduledTone& tone) override {
    tones.push_back(tone);
    if (next) next->Scheduled(tone);
  }
  std::vector<kit::ToneEntry> Entries() const {
    std::vector<kit::ToneEntry> entries;
    for (const auto& tone : tones) entries.push_back(tone.entry);
    return entries;
  }

  std::vector<kit::ScheduledTone> tones;
  kit::SpeakerListener* next = nullptr;
};

class MusicTest : public testing_support::VirtualHostTest {
 protected:
  void SetUp() override {
    VirtualHostTest::SetUp();
    Listen();
  }
  // Puts the recorder in front of whatever listens now.
  void Listen() {
    recorder_.next = queue().listener();
    queue().SetListener(&recorder_);
  }

  static kit::ToneQueue& queue() { return kit::Speaker().queue; }
  static kit::MusicSettings& settings() { return kit::Speaker().settings; }
  static std::int64_t Now() { return kit::Platform::Get().NowMicros(); }
  // Lets virtual time run, the way a wait loop of the game does.
  static void RunUntil(std::int64_t micros) {
    while (Now() < micros) kit::PollBoundary();
  }
  static void RunUntilPlayedOut() {
    for (queue().Advance(Now()); !queue().PlayedOut(Now()); queue().Advance(Now())) kit::PollBoundary();
  }

  Recorder recorder_;
};

// Microseconds from the run's start to a time in counts, rounded up.
inline std::int64_t CountsToMicros(std::int64_t counts) { return (counts * 1'000'000 + 1193181) / 1193182; }

}  // namespace music_testing
