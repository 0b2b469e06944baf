#include "platform/web/web_speaker.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/music/music_speaker.h"
#include "platform/music/music_timing.h"

extern "C" {
// web_audio.js: opens the page's audio (running once the player first clicks or presses a
// key) and returns its sample rate, or 0 when the browser has no AudioWorklet.
int zw_audio_open();
void zw_audio_wake();   // a tone is queued: the audio runs again if it rested
void zw_audio_close();  // the end: the audio stops for good
}

namespace kit {
namespace {

constexpr double kAmplitude = 0.2;  // the desktop's level
// The page asks for 1024 samples at a time (about 21 ms); each block must lie in the past of
// the platform's clock when it is rendered, so that an entry queued now starts now.
constexpr double kLeadCounts = 0.035 * kTimerHz;
// Further off than this (the tab slept, the program held the browser) the audio jumps to the
// clock. The page's audio clock and the platform's drift apart far more slowly than that.
constexpr double kResyncCounts = 0.060 * kTimerHz;
// After a second of silence the page's audio is suspended until the next tone, as the desktop
// closes its device.
constexpr double kRestAfterCounts = 1.0 * kTimerHz;

WebSpeaker* active = nullptr;

}  // namespace

WebSpeaker::WebSpeaker(std::function<std::int64_t()> clockMicros)
    : clockMicros_(std::move(clockMicros)), synth_(48000, kAmplitude) {
  const int rate = zw_audio_open();
  if (rate <= 0) return;
  rate_ = rate;
  synth_ = SquareSynth(rate, kAmplitude);
  step_ = static_cast<double>(kTimerHz) / rate;
  active = this;
  Speaker().queue.SetListener(this);
}

WebSpeaker::~WebSpeaker() {
  if (Speaker().queue.listener() == this) Speaker().queue.SetListener(nullptr);
  if (active != this) return;
  active = nullptr;
  zw_audio_close();
}

void WebSpeaker::Scheduled(const ScheduledTone& tone) {
  if (muted_) return;
  silentFrom_ = std::max(silentFrom_, tone.start + tone.length);
  synth_.Add(tone);
  zw_audio_wake();
}

void WebSpeaker::Mute(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  synth_ = SquareSynth(rate_, kAmplitude);
  // Heard again from the clock as it stands.
  playing_ = false;
  silentFrom_ = 0;
}

bool WebSpeaker::Resting() const {
  if (muted_) return true;
  return playing_ && renderAt_ > static_cast<double>(silentFrom_) + kRestAfterCounts;
}

const std::int16_t* WebSpeaker::Fill(int samples) {
  block_.resize(static_cast<std::size_t>(samples));
  const double target = static_cast<double>(clockMicros_()) * kTimerHz / 1e6 - kLeadCounts;
  if (!playing_ || std::abs(target - renderAt_) > kResyncCounts) {
    renderAt_ = target;
    playing_ = true;
  }
  synth_.Render(renderAt_, step_, block_);
  renderAt_ += samples * step_;
  return block_.data();
}

}  // namespace kit

// Called by the page's audio for each block it plays.
extern "C" EMSCRIPTEN_KEEPALIVE const std::int16_t* zw_speaker_fill(int samples) {
  return kit::active && samples > 0 ? kit::active->Fill(samples) : nullptr;
}

// Asked by the page's audio after each block: whether it may rest until the next tone.
extern "C" EMSCRIPTEN_KEEPALIVE int zw_speaker_resting() { return kit::active && kit::active->Resting() ? 1 : 0; }
