#pragma once
// Everything the speaker plays, as 16-bit mono PCM at 48 kHz on the run's own clock, written as a
// WAV file. It listens to the speaker from construction; the file is complete when it is destroyed,
// and playable up to the last tone at any moment before (the header follows every block written).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/music/music_queue.h"
#include "platform/music/music_synth.h"

namespace kit {

class WavCapture : public SpeakerListener {
 public:
  static constexpr int kSampleRate = 48000;

  // `clock` tells the run's time in microseconds when the capture ends. Throws FileError when the
  // file cannot be written.
  WavCapture(const std::string& path, std::function<std::int64_t()> clock);
  ~WavCapture() override;
  WavCapture(const WavCapture&) = delete;
  WavCapture& operator=(const WavCapture&) = delete;

  // False once a write failed (it was reported); the capture then does nothing.
  bool ok() const { return file_.ok(); }

  void Scheduled(const ScheduledTone& tone) override;

 private:
  void RenderTo(std::int64_t sample);

  OutputFile file_;
  std::function<std::int64_t()> clock_;
  SquareSynth synth_;
  std::int64_t written_ = 0;
  std::vector<std::int16_t> block_;
};

}  // namespace kit
