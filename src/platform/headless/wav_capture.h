#pragma once
// Everything the speaker plays, as 16-bit mono PCM at 48 kHz on the run's own clock, written as a
// WAV file. It listens to the speaker from construction; the file is complete when it is destroyed.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/music_queue.h"
#include "platform/music_synth.h"

namespace kit {

class WavCapture : public SpeakerListener {
 public:
  static constexpr int kSampleRate = 48000;

  // `clock` tells the run's time in microseconds when the capture ends.
  WavCapture(const std::string& path, std::function<std::int64_t()> clock);
  ~WavCapture() override;
  WavCapture(const WavCapture&) = delete;
  WavCapture& operator=(const WavCapture&) = delete;

  // False when the file could not be opened; the capture then does nothing.
  bool ok() const { return file_ != nullptr; }

  void Scheduled(const ScheduledTone& tone) override;

 private:
  void RenderTo(std::int64_t sample);

  std::string path_;
  std::function<std::int64_t()> clock_;
  std::FILE* file_ = nullptr;
  SquareSynth synth_;
  std::int64_t written_ = 0;
  std::vector<std::int16_t> block_;
};

}  // namespace kit
