/*
 * Keeps the speaker's timeline in a ring of slots, whose start and end are fixed when an entry is
 * pushed. Nothing moves by itself: Advance takes out the entries whose start has come and
 * remembers when the latest ends. The queries report the state as of the last Advance, so callers
 * advance first.
 */
#include "platform/music/music_queue.h"

#include <algorithm>

#include "platform/kit/events.h"
#include "platform/music/music_timing.h"
#include "platform/kit/platform.h"

namespace kit {

void ToneQueue::Advance(std::int64_t nowMicros) {
  const std::int64_t now = MicrosToCounts(nowMicros);
  while (size_ > 0 && slots_[static_cast<std::size_t>(head_)].start <= now) {
    const Slot& slot = slots_[static_cast<std::size_t>(head_)];
    if (slot.entry.counted) {
      // Tested before the decrement: with a threshold of 8, going from 8 waiting to 7 raises the
      // trap, while 9 to 8 does not.
      if (counted_ == trapThreshold_) Platform::Get().Raise(Trap::kMusic);
      --counted_;
    }
    soundingEnd_ = slot.end;
    head_ = (head_ + 1) % kCapacity;
    --size_;
  }
}

void ToneQueue::Push(const ToneEntry& entry, std::int64_t nowMicros) {
  // A full queue drops the entry silently, so the caller must wait for room first.
  if (Full()) return;
  const std::int64_t now = MicrosToCounts(nowMicros);
  const int tail = (head_ + size_) % kCapacity;
  const int last = (tail + kCapacity - 1) % kCapacity;
  const std::int64_t start = size_ > 0 ? slots_[static_cast<std::size_t>(last)].end : std::max(now, soundingEnd_);
  const std::int64_t length = UnitsToCounts(entry.units);
  slots_[static_cast<std::size_t>(tail)] = {entry, start, start + length};
  ++size_;
  if (entry.counted) ++counted_;
  if (listener_) listener_->Scheduled({entry, now, start, length});
  // An entry due now starts here, so it never shows as waiting.
  Advance(nowMicros);
}

bool ToneQueue::PlayedOut(std::int64_t nowMicros) const {
  return size_ == 0 && MicrosToCounts(nowMicros) >= soundingEnd_;
}

std::int64_t ToneQueue::NextChangeCounts(std::int64_t nowMicros) const {
  if (size_ > 0) return slots_[static_cast<std::size_t>(head_)].start;
  return MicrosToCounts(nowMicros) < soundingEnd_ ? soundingEnd_ : -1;
}

std::int64_t ToneQueue::LastCountedStartCounts() const {
  // Searches from the tail, since the last slot is often an uncounted articulation rest.
  for (int i = size_ - 1; i >= 0; --i) {
    const Slot& slot = slots_[static_cast<std::size_t>((head_ + i) % kCapacity)];
    if (slot.entry.counted) return slot.start;
  }
  return -1;
}

std::int64_t ToneQueue::EndCounts() const {
  return size_ > 0 ? slots_[static_cast<std::size_t>((head_ + size_ - 1) % kCapacity)].end : soundingEnd_;
}

}  // namespace kit
