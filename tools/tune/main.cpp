// zorbles-tune TEXT [TEXT ...] OUT.wav
// Plays each text as one PlayMusic call, in order, from the player's initial settings, on a
// virtual clock; writes what the speaker played to OUT.wav and prints each queue entry as
// "FREQ UNITS counted" or "FREQ UNITS uncounted". A number written after '=' ("o=2", "n=17")
// is passed the way the game passes a variable.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/headless/wav_capture.h"
#include "platform/kit/host.h"
#include "platform/music/music_speaker.h"
#include "platform/kit/platform.h"
#include "platform/kit/runtime_error.h"
#include "platform/music/sound.h"

namespace {

// Silence after the last entry, so that the file holds its end.
constexpr std::int64_t kTailMicros = 5000;

// A clock that moves only when the player waits.
class TuneHost : public kit::Host {
 public:
  std::int64_t NowMicros() override { return now_; }
  kit::CalendarStart Start() const override { return {}; }
  void Pump() override {}
  void Idle(std::int64_t) override { now_ += 100; }
  void Sleep(std::int64_t micros) override { now_ += micros; }
  bool DisplayAvailable() override { return false; }
  bool OpenDisplay() override { return false; }
  void CloseDisplay() override {}
  void WarpPointer(int, int) override {}
  int MouseButtons() override { return -1; }
  std::int64_t PageMemory() override { return 0; }

 private:
  std::int64_t now_ = 0;
};

// Prints each entry and passes it on to the capture.
class EntryPrinter : public kit::SpeakerListener {
 public:
  explicit EntryPrinter(kit::SpeakerListener* next) : next_(next) {}
  void Scheduled(const kit::ScheduledTone& tone) override {
    std::printf("%d %d %s\n", tone.entry.frequency, tone.entry.units, tone.entry.counted ? "counted" : "uncounted");
    if (next_) next_->Scheduled(tone);
  }

 private:
  kit::SpeakerListener* next_;
};

struct Tune {
  std::string text;
  std::vector<int> refs;
};

// "n=17" becomes the text "n=" and the reference 17.
Tune SplitRefs(const std::string& arg) {
  Tune tune;
  for (std::size_t i = 0; i < arg.size(); ++i) {
    tune.text += arg[i];
    if (arg[i] != '=') continue;
    std::size_t end = i + 1;
    if (end < arg.size() && arg[end] == '-') ++end;
    const std::size_t digits = end;
    while (end < arg.size() && std::isdigit(static_cast<unsigned char>(arg[end]))) ++end;
    if (end == digits) continue;
    tune.refs.push_back(static_cast<int>(std::strtol(arg.substr(i + 1, end - i - 1).c_str(), nullptr, 10)));
    i = end - 1;
  }
  return tune;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zorbles-tune TEXT [TEXT ...] OUT.wav\n");
    return 2;
  }
  TuneHost host;
  kit::Platform::Get().Attach(&host, nullptr);
  int status = 0;
  try {
    kit::WavCapture capture(argv[argc - 1], [&host] { return host.NowMicros(); });
    if (!capture.ok()) return 1;
    EntryPrinter printer(kit::Speaker().queue.listener());
    kit::Speaker().queue.SetListener(&printer);
    for (int i = 1; i < argc - 1 && status == 0; ++i) {
      const Tune tune = SplitRefs(argv[i]);
      try {
        kit::PlayMusic(tune.text, tune.refs);
      } catch (const kit::RuntimeError& error) {
        std::fprintf(stderr, "zorbles-tune: \"%s\": error %d, %s\n", argv[i], error.number(), error.what());
        status = 1;
      }
    }
    kit::ToneQueue& queue = kit::Speaker().queue;
    for (queue.Advance(host.NowMicros()); !queue.PlayedOut(host.NowMicros()); queue.Advance(host.NowMicros()))
      host.Idle(0);
    host.Sleep(kTailMicros);
    queue.SetListener(nullptr);
  } catch (const kit::FileError& error) {
    std::fprintf(stderr, "zorbles-tune: %s\n", error.what());
    status = 2;
  }
  kit::Platform::Get().Attach(nullptr, nullptr);
  return kit::OutputWasLost() ? 1 : status;
}
