#pragma once
// The speaker through SDL audio: the queue's timeline rendered as a band-limited square wave.
// The queue keeps its time on the platform's clock; the device only plays, a little behind that
// clock, what the timeline says is sounding, and follows the clock rather than its own.
// The device is open only while there is sound to play, since its thread wakes for every block.
// Without an audio device the game plays on in silence after one line on standard error.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <span>

#include "platform/music/music_queue.h"
#include "platform/music/music_synth.h"

namespace kit {

class SdlAudio final : public SpeakerListener {
 public:
  // Listens to the speaker from here on, at `volume` percent of its full loudness; at 0 it opens
  // no device and the game plays in silence. The platform's clock must be the steady clock from
  // `origin`, as the desktop host's is.
  SdlAudio(std::chrono::steady_clock::time_point origin, int volume);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Scheduled(const ScheduledTone& tone) override;
  // Closes the device once the speaker has been silent for a second; the next tone opens it.
  void CloseWhenSilent();

 private:
  bool OpenDevice();
  static void Callback(void* self, Uint8* stream, int bytes);
  void Fill(std::span<std::int16_t> out);
  double ClockCounts() const;

  std::chrono::steady_clock::time_point origin_;
  double amplitude_;
  bool available_ = false;  // a device opened at the start
  SDL_AudioDeviceID device_ = 0;  // 0 while closed
  int rate_ = 0;
  double step_ = 0;  // counts a sample at the device's rate
  std::int64_t silentFrom_ = 0;  // counts: where the last tone scheduled ends
  std::mutex mutex_;  // the synth and the timing below, shared with the device's thread
  SquareSynth synth_;
  bool playing_ = false;
  double renderAt_ = 0;  // the timeline's time of the next sample, in counts
  double drift_ = 0;     // smoothed lag of renderAt_ behind where it should be
};

}  // namespace kit
