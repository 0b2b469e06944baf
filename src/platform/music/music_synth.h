#pragma once
// The speaker's sound: a square wave following the queue's timeline, rendered at any sample rate.
// Each edge is band-limited with a two-sample polynomial step (PolyBLEP) at its exact time, so
// edges between samples keep their timing and no edge aliases into a click. A run of entries of
// one frequency keeps its phase; an entry of another frequency starts a new half-cycle on an edge
// at its first count; the speaker is off (0) between entries and after the last.
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "platform/music/music_queue.h"

namespace kit {

class SquareSynth {
 public:
  // Full-scale amplitude of the wave as a fraction of the 16-bit range.
  SquareSynth(int sampleRate, double amplitude);

  // Tones in the order the queue schedules them.
  void Add(const ScheduledTone& tone);

  // Renders out.size() samples; sample i stands for time start + i * step, in counts. Each call
  // goes on from where the previous one ended; a start later than that skips the time between.
  void Render(double start, double step, std::span<std::int16_t> out);

 private:
  struct Segment {
    std::int64_t start = 0, end = 0;
    int frequency = 0;
  };
  enum class Event { kNone, kStart, kEdge, kEnd };

  double NextEvent(Event& event) const;
  double Apply(Event event);  // returns the change of level
  void Begin(const Segment& segment, bool follows);
  void SkipTo(double time);
  double EdgeTime() const { return anchor_ + static_cast<double>(edge_) * half_; }

  double nyquist_;
  float amplitude_;
  std::deque<Segment> pending_;
  bool sounding_ = false;
  Segment current_;
  bool audible_ = false;
  double level_ = 0, startLevel_ = 0;
  double anchor_ = 0, half_ = 0;  // edges of the current run at anchor + k * half, k >= 1
  std::int64_t edge_ = 0;         // k of the next edge
  float carry_ = 0;               // correction owed to the first sample of the next call
  std::vector<float> mix_;
};

}  // namespace kit
