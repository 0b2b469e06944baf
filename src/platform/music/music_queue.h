#pragma once
// The speaker's queue: 38 entries, first in first out, played on the platform's clock.
// Entries follow one another without a gap; one queued while the speaker is idle starts at once.
#include <array>
#include <cstdint>

#include "platform/music/music_parser.h"

namespace kit {

// An entry as the queue places it on the timeline. Times are counts of the 1193182 Hz clock
// since the run started.
struct ScheduledTone {
  ToneEntry entry;
  std::int64_t queuedAt = 0;  // the platform's clock when the entry was queued
  std::int64_t start = 0;
  std::int64_t length = 0;
};

// What turns the queue into sound: told of every entry as it is queued, so that it can render
// ahead of the clock.
class SpeakerListener {
 public:
  virtual ~SpeakerListener() = default;
  virtual void Scheduled(const ScheduledTone& tone) = 0;
};

class ToneQueue {
 public:
  static constexpr int kCapacity = 38;
  static constexpr int kDefaultTrapThreshold = 8;  // the value the system uses

  // Starts every entry due by `nowMicros`. A counted entry that starts while exactly the trap
  // threshold of counted entries were waiting raises the music trap.
  void Advance(std::int64_t nowMicros);
  // Queues after the last entry, or at `nowMicros` when nothing is queued or sounding. Not when full.
  void Push(const ToneEntry& entry, std::int64_t nowMicros);

  bool Full() const { return size_ == kCapacity; }
  // Counted entries queued and not yet started.
  int NotesWaiting() const { return counted_; }
  // Nothing left to start and the last entry has ended.
  bool PlayedOut(std::int64_t nowMicros) const;
  // When the queue's answers next change by themselves, in counts: the next entry's start, or the
  // end of the last one sounding. None (a negative count) once it has played out.
  std::int64_t NextChangeCounts(std::int64_t nowMicros) const;
  // When the last counted entry queued starts, in counts; none (negative) when none is waiting.
  std::int64_t LastCountedStartCounts() const;
  // When the last entry queued or sounding ends, in counts.
  std::int64_t EndCounts() const;

  void SetTrapThreshold(int n) { trapThreshold_ = n; }
  void SetListener(SpeakerListener* listener) { listener_ = listener; }
  SpeakerListener* listener() const { return listener_; }

 private:
  struct Slot {
    ToneEntry entry;
    std::int64_t start = 0, end = 0;
  };

  std::array<Slot, kCapacity> slots_{};
  int head_ = 0, size_ = 0, counted_ = 0;
  std::int64_t soundingEnd_ = 0;
  int trapThreshold_ = kDefaultTrapThreshold;
  SpeakerListener* listener_ = nullptr;
};

}  // namespace kit
