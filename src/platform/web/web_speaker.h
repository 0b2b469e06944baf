#pragma once
// The speaker through WebAudio. As on the desktop, the queue keeps its time on the platform's
// clock and the page's audio only plays, a little behind that clock, what the timeline says is
// sounding. The browser's audio thread asks for each block of samples (web_audio.js), which the
// page renders while the program has given it its turn. Without WebAudio the game plays on in silence.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/music/music_queue.h"
#include "platform/music/music_synth.h"

namespace kit {

class WebSpeaker final : public SpeakerListener {
 public:
  // `clockMicros` is the platform's clock.
  explicit WebSpeaker(std::function<std::int64_t()> clockMicros);
  ~WebSpeaker() override;
  WebSpeaker(const WebSpeaker&) = delete;
  WebSpeaker& operator=(const WebSpeaker&) = delete;

  void Scheduled(const ScheduledTone& tone) override;
  // The next `samples` samples for the page's audio, valid until the next call.
  const std::int16_t* Fill(int samples);
  // The speaker has been silent for a second since the last tone it was told of (or is muted).
  bool Resting() const;
  // A watched journal off its recorded speed is not heard: the tones sounding are dropped, and
  // those scheduled while muted too.
  void Mute(bool muted);

 private:
  std::function<std::int64_t()> clockMicros_;
  SquareSynth synth_;
  int rate_ = 48000;
  bool muted_ = false;
  double step_ = 0;  // counts a sample at the page's audio rate
  bool playing_ = false;
  double renderAt_ = 0;  // the timeline's time of the next sample, in counts
  std::int64_t silentFrom_ = 0;  // counts: where the last tone scheduled ends
  std::vector<std::int16_t> block_;
};

}  // namespace kit
