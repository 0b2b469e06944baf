#include "platform/desktop/sdl_audio.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/music/music_speaker.h"
#include "platform/music/music_timing.h"

namespace kit {
namespace {

constexpr int kRate = 48000;
// About 21 ms a callback: the audio thread wakes 47 times a second, as in most players of old
// games, where smaller blocks wake it for every few milliseconds of sound.
constexpr int kBlockSamples = 1024;
constexpr double kFullAmplitude = 0.2;  // a square wave is loud; this sits well beside other sound
// How far behind the platform's clock the device plays. An entry queued now starts now on the
// timeline, so the block being rendered must already lie in the past: a block and some margin.
constexpr double kLeadCounts = (static_cast<double>(kBlockSamples) / kRate + 0.005) * kTimerHz;
// Further off than this (the machine slept, a debugger stopped the program) the device jumps.
constexpr double kResyncCounts = 0.050 * kTimerHz;
// Otherwise it runs a little fast or slow: the smoothed lag is made up over about a second,
// never by more than 0.1 %, far below a change of pitch anyone hears.
constexpr double kSmoothing = 0.05;
constexpr double kCatchUpCounts = 1.0 * kTimerHz;
constexpr double kMaxRateChange = 0.001;
// Even paused, SDL's audio thread wakes for every block, so after this much silence the device
// is closed. The next tone opens it again at once, and it starts behind the clock by the lead
// as at the first opening.
constexpr double kRestAfterCounts = 1.0 * kTimerHz;

// The sound library SDL loads prints each step of a failed opening on standard error (eight
// lines on a machine without a sound card); SDL's own message names the failure in one.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (!alsa) alsa = dlopen("libasound.so.2", RTLD_NOW);
  if (!alsa) return;
  if (void* set = dlsym(alsa, "snd_lib_error_set_handler"))
    reinterpret_cast<int (*)(Handler)>(set)(&IgnoreAlsaError);
  // The library stays loaded, with the handler, for SDL to use.
}

}  // namespace

SdlAudio::SdlAudio(std::chrono::steady_clock::time_point origin, int volume)
    : origin_(origin), amplitude_(kFullAmplitude * std::clamp(volume, 0, 100) / 100), synth_(kRate, amplitude_) {
  if (volume <= 0) return;
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "zorbles: no audio device (%s); playing on without sound\n", SDL_GetError());
    return;
  }
  if (!OpenDevice()) {
    std::fprintf(stderr, "zorbles: no audio device (%s); playing on without sound\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  available_ = true;
  Speaker().queue.SetListener(this);
}

SdlAudio::~SdlAudio() {
  if (Speaker().queue.listener() == this) Speaker().queue.SetListener(nullptr);
  // SDL_Quit may have closed the device already.
  if (!available_ || !SDL_WasInit(SDL_INIT_AUDIO)) return;
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The first opening takes the device's own rate; later ones ask for the same, so the synth and
// its tones carry over.
bool SdlAudio::OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = rate_ > 0 ? rate_ : kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBlockSamples;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, rate_ > 0 ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return false;
  if (rate_ == 0) {
    rate_ = have.freq;
    synth_ = SquareSynth(rate_, amplitude_);
    step_ = static_cast<double>(kTimerHz) / rate_;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::CloseWhenSilent() {
  if (device_ == 0 || ClockCounts() < static_cast<double>(silentFrom_) + kLeadCounts + kRestAfterCounts) return;
  SDL_CloseAudioDevice(device_);  // waits for the device's thread
  device_ = 0;
  const std::lock_guard<std::mutex> lock(mutex_);
  playing_ = false;
}

double SdlAudio::ClockCounts() const {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - origin_);
  return static_cast<double>(micros.count()) * kTimerHz / 1e6;
}

void SdlAudio::Scheduled(const ScheduledTone& tone) {
  if (device_ == 0 && !OpenDevice()) {
    std::fprintf(stderr, "zorbles: the audio device is gone (%s); playing on without sound\n", SDL_GetError());
    Speaker().queue.SetListener(nullptr);
    return;
  }
  silentFrom_ = std::max(silentFrom_, tone.start + tone.length);
  const std::lock_guard<std::mutex> lock(mutex_);
  synth_.Add(tone);
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  static_cast<SdlAudio*>(self)->Fill({samples, static_cast<std::size_t>(bytes) / sizeof(std::int16_t)});
}

void SdlAudio::Fill(std::span<std::int16_t> out) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const double target = ClockCounts() - kLeadCounts;
  double lag = target - renderAt_;
  if (!playing_ || std::abs(lag) > kResyncCounts) {
    renderAt_ = target;
    lag = drift_ = 0;
    playing_ = true;
  }
  drift_ += (lag - drift_) * kSmoothing;
  const double step = step_ * (1 + std::clamp(drift_ / kCatchUpCounts, -kMaxRateChange, kMaxRateChange));
  synth_.Render(renderAt_, step, out);
  renderAt_ += static_cast<double>(out.size()) * step;
}

}  // namespace kit
