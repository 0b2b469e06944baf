#include "platform/headless/wav_capture.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/music/music_speaker.h"
#include "platform/music/music_timing.h"

namespace kit {
namespace {

constexpr double kAmplitude = 0.5;
constexpr std::size_t kBlockSamples = 4096;
constexpr std::int64_t kHeaderBytes = 44;
// The sizes in the header are 32-bit; a capture stops growing where they would overflow.
constexpr std::int64_t kMaxSamples = (0xFFFFFFFFLL - kHeaderBytes) / 2;
constexpr double kStep = static_cast<double>(kTimerHz) / WavCapture::kSampleRate;

void PutLittleEndian(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::array<std::uint8_t, kHeaderBytes> Header(std::int64_t samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples * 2);
  std::array<std::uint8_t, kHeaderBytes> h{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  PutLittleEndian(&h[4], dataBytes + kHeaderBytes - 8, 4);
  PutLittleEndian(&h[16], 16, 4);                          // fmt chunk size
  PutLittleEndian(&h[20], 1, 2);                           // PCM
  PutLittleEndian(&h[22], 1, 2);                           // mono
  PutLittleEndian(&h[24], WavCapture::kSampleRate, 4);     // samples a second
  PutLittleEndian(&h[28], WavCapture::kSampleRate * 2, 4); // bytes a second
  PutLittleEndian(&h[32], 2, 2);                           // bytes a sample
  PutLittleEndian(&h[34], 16, 2);                          // bits a sample
  h[36] = 'd', h[37] = 'a', h[38] = 't', h[39] = 'a';
  PutLittleEndian(&h[40], dataBytes, 4);
  return h;
}

std::string_view AsBytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

WavCapture::WavCapture(const std::string& path, std::function<std::int64_t()> clock)
    : file_(path, "WAV"), clock_(std::move(clock)), synth_(kSampleRate, kAmplitude), block_(kBlockSamples) {
  const auto header = Header(0);
  if (file_.Write(AsBytes(header.data(), header.size())))
    Speaker().queue.SetListener(this);
}

WavCapture::~WavCapture() {
  if (Speaker().queue.listener() == this) Speaker().queue.SetListener(nullptr);
  RenderTo(CountsToSample(MicrosToCounts(clock_()), kSampleRate));
}

void WavCapture::Scheduled(const ScheduledTone& tone) {
  synth_.Add(tone);
  // Everything before the new tone's start is settled now.
  RenderTo(CountsToSample(tone.start, kSampleRate));
}

// Each block goes to the file before the header counts it, so a kill leaves a playable file.
void WavCapture::RenderTo(std::int64_t sample) {
  sample = std::min(sample, kMaxSamples);
  std::vector<std::uint8_t> bytes;
  while (written_ < sample && file_.ok()) {
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(sample - written_, kBlockSamples));
    std::span<std::int16_t> block(block_.data(), count);
    synth_.Render(static_cast<double>(written_) * kStep, kStep, block);
    bytes.resize(count * 2);
    for (std::size_t i = 0; i < count; ++i) PutLittleEndian(&bytes[2 * i], static_cast<std::uint16_t>(block[i]), 2);
    if (!file_.Write(AsBytes(bytes.data(), bytes.size()))) return;
    written_ += static_cast<std::int64_t>(count);
    const auto header = Header(written_);
    file_.WriteAt(0, AsBytes(header.data(), header.size()));
  }
}

}  // namespace kit
