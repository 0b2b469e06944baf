/*
 * Turns scheduled tones into samples by stepping from event to event: a tone's start, its edges
 * and its end. Render asks NextEvent for the earliest one, fills samples up to it with the current
 * level, lets Apply change that level and spreads the change over the samples on either side. The
 * level, the next edge and the owed correction outlive a call, so consecutive blocks join.
 */
#include "platform/music/music_synth.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/music/music_timing.h"

namespace kit {

SquareSynth::SquareSynth(int sampleRate, double amplitude)
    : nyquist_(sampleRate / 2.0), amplitude_(static_cast<float>(amplitude * 32767)) {}

void SquareSynth::Add(const ScheduledTone& tone) {
  if (tone.length > 0) pending_.push_back({tone.start, tone.start + tone.length, tone.entry.frequency});
}

double SquareSynth::NextEvent(Event& event) const {
  if (!sounding_) {
    event = pending_.empty() ? Event::kNone : Event::kStart;
    return pending_.empty() ? std::numeric_limits<double>::infinity() : static_cast<double>(pending_.front().start);
  }
  const double end = static_cast<double>(current_.end);
  // An edge exactly on the end gives way to the end; if the same frequency follows on, it is
  // reported right afterwards.
  if (audible_ && EdgeTime() < end) {
    event = Event::kEdge;
    return EdgeTime();
  }
  event = Event::kEnd;
  return end;
}

double SquareSynth::Apply(Event event) {
  const double before = level_;
  switch (event) {
    case Event::kNone: break;
    case Event::kStart:
      Begin(pending_.front(), false);
      pending_.pop_front();
      break;
    case Event::kEdge:
      level_ = -level_;
      ++edge_;
      break;
    case Event::kEnd:
      // An abutting tone begins within the end event, so two audible tones have no drop to 0
      // between them.
      if (!pending_.empty() && pending_.front().start == current_.end) {
        Begin(pending_.front(), true);
        pending_.pop_front();
      } else {
        sounding_ = false;
        level_ = 0;
      }
      break;
  }
  return level_ - before;
}

void SquareSynth::Begin(const Segment& segment, bool follows) {
  const bool sameRun = follows && audible_ && segment.frequency == current_.frequency;
  current_ = segment;
  sounding_ = true;
  if (sameRun) return;
  audible_ = segment.frequency > 0 && segment.frequency < nyquist_;
  if (!audible_) {
    level_ = 0;
    return;
  }
  // After silence the wave starts at 1; otherwise the flip itself is edge 0, so the next is edge
  // 1.
  level_ = level_ == 0 ? 1 : -level_;
  startLevel_ = level_;
  anchor_ = static_cast<double>(segment.start);
  half_ = static_cast<double>(kTimerHz) / (2.0 * segment.frequency);
  edge_ = 1;
}

// Jumps over whole runs of edges at once, so that a late start costs no more than a prompt one.
void SquareSynth::SkipTo(double time) {
  for (;;) {
    Event event;
    if (NextEvent(event) >= time) return;
    if (event != Event::kEdge) {
      Apply(event);
      continue;
    }
    const double limit = std::min(time, static_cast<double>(current_.end));
    // With anchor 0, half 100 and limit 350 the next edge is 4; three have passed, so the level is
    // the opposite of startLevel_. The max keeps the loop advancing despite rounding.
    edge_ = std::max(edge_ + 1, static_cast<std::int64_t>(std::ceil((limit - anchor_) / half_)));
    level_ = (edge_ - 1) % 2 == 0 ? startLevel_ : -startLevel_;
  }
}

void SquareSynth::Render(double start, double step, std::span<std::int16_t> out) {
  const std::size_t n = out.size();
  if (n == 0) return;
  SkipTo(start);
  mix_.assign(n, 0.0f);
  mix_[0] = carry_;
  carry_ = 0;
  const double end = start + static_cast<double>(n) * step;
  std::size_t filled = 0;
  auto fill = [&](std::size_t upTo) {
    const auto level = static_cast<float>(level_);
    for (; filled < upTo; ++filled) mix_[filled] += level;
  };
  for (;;) {
    Event event;
    const double time = NextEvent(event);
    // The end is where the next call's first sample lies, so an event just before it still
    // corrects that sample, through carry_.
    if (time > end) break;
    // The event lies between samples after - 1 and after; each gets its share of the step.
    const double at = std::max(0.0, (time - start) / step);
    const auto after = static_cast<std::size_t>(std::ceil(at));
    fill(after);
    const double delta = Apply(event);
    if (delta == 0) continue;
    if (after > 0) {
      // For at = 2.25 and a fall from 1 to -1, x is 0.75 and sample 2 becomes 1 - 0.5625 = 0.4375;
      // y is 0.25 and sample 3 becomes -1 + 0.0625 = -0.9375.
      const double x = static_cast<double>(after - 1) - at + 1;
      mix_[after - 1] += static_cast<float>(delta * x * x / 2);
    }
    const double y = 1 - (static_cast<double>(after) - at);
    const auto share = static_cast<float>(-delta * y * y / 2);
    if (after < n)
      mix_[after] += share;
    else
      carry_ += share;
  }
  fill(n);
  for (std::size_t i = 0; i < n; ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(mix_[i] * amplitude_, -32768.0f, 32767.0f));
}

}  // namespace kit
