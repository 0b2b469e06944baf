#include "platform/journal/recording_host.h"

#include <algorithm>
#include <array>

#include "platform/files/files.h"
#include "platform/journal/journal_writer.h"
#include "platform/journal/screen_hash.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"
#include "platform/files/trace.h"

namespace kit::journal {
namespace {

// A check of the screen when it changed, as often as a display refreshes; and of the journal's
// own bytes before a block grows long or old, so that damage is found near where it lies.
constexpr std::int64_t kFrameCheckMicros = 20'000;
constexpr std::int64_t kBlockCheckMicros = 1'000'000;
constexpr std::size_t kBlockCheckBytes = 4096;

Kind KindOf(HostInput::Kind kind) {
  switch (kind) {
    case HostInput::Kind::kMove: return Kind::kMove;
    case HostInput::Kind::kPress: return Kind::kPress;
    case HostInput::Kind::kRelease: return Kind::kRelease;
    case HostInput::Kind::kKey: return Kind::kKey;
    case HostInput::Kind::kClose: break;
  }
  return Kind::kClose;
}

class RecordingHost final : public Host {
 public:
  RecordingHost(std::unique_ptr<Host> inner, const RecordingSetup& setup)
      : inner_(std::move(inner)), file_(setup.path, "journal"), grain_(std::max<std::int64_t>(setup.grainMicros, 1)),
        start_(inner_->Start()), clock_(Grained(inner_->NowMicros())) {
    Header header;
    header.grainMicros = grain_;
    header.startMicros = clock_;
    header.start = start_;
    header.seed = setup.seed;
    header.commandLine = setup.commandLine;
    writer_ = std::make_unique<Writer>(
        header, [this](std::string_view bytes) { file_.Write(bytes); },
        [this](std::int64_t offset, std::string_view bytes) { file_.WriteAt(offset, bytes); });
    Platform::Get().SetInputTap([this](const HostInput& input) { Add({KindOf(input.kind), 0, 0, 0, input.a, input.b}); });
  }

  ~RecordingHost() override {
    Platform::Get().SetInputTap(nullptr);
    Add({Kind::kEnd, 0, 0, 0, 0, 0, ScreenHash()});
  }

  std::int64_t NowMicros() override { return clock_; }
  CalendarStart Start() const override { return start_; }

  void Pump() override {
    ++calls_;
    Check();
    inner_->Pump();
    ReadClock();
  }
  void Idle() override {
    ++calls_;
    inner_->Idle();
    ReadClock();
  }
  // The pause runs from the time the program last saw, which a real clock has already left.
  void Sleep(std::int64_t micros) override {
    ++calls_;
    inner_->Sleep(std::max<std::int64_t>(micros - (inner_->NowMicros() - clock_), 0));
    ReadClock();
  }

  bool DisplayAvailable() override { return Answer(Question::kDisplayAvailable, inner_->DisplayAvailable()) != 0; }
  bool OpenDisplay() override { return Answer(Question::kOpenDisplay, inner_->OpenDisplay()) != 0; }
  void CloseDisplay() override {
    ++calls_;
    inner_->CloseDisplay();
  }
  void WarpPointer(int x, int y) override {
    ++calls_;
    inner_->WarpPointer(x, y);
  }
  int MouseButtons() override { return static_cast<int>(Answer(Question::kMouseButtons, inner_->MouseButtons())); }
  std::int64_t PageMemory() override { return Answer(Question::kPageMemory, inner_->PageMemory()); }

 private:
  std::int64_t Grained(std::int64_t micros) const { return std::max<std::int64_t>(micros, 0) / grain_ * grain_; }

  void Add(Record record) {
    record.call = calls_;
    record.boundary = Platform::Get().boundaries();
    writer_->Add(record);
  }

  void ReadClock() {
    const std::int64_t now = Grained(inner_->NowMicros());
    if (now <= clock_) return;
    clock_ = now;
    Add({Kind::kClock, 0, 0, now});
  }

  std::int64_t Answer(Question question, std::int64_t value) {
    ++calls_;
    auto& last = answers_[static_cast<int>(question)];
    if (last != value) {
      last = value;
      Add({Kind::kAnswer, 0, 0, value, static_cast<int>(question)});
    }
    return value;
  }

  void Check() {
    const std::uint64_t version = Kit().displayVersion;
    const std::int64_t since = clock_ - checkedAt_;
    const bool frame = version != checkedVersion_ && since >= kFrameCheckMicros;
    const bool block = writer_->BlockBytes() >= kBlockCheckBytes ||
                       (writer_->BlockBytes() > 0 && since >= kBlockCheckMicros);
    if (!frame && !block) return;
    checkedVersion_ = version;
    checkedAt_ = clock_;
    const std::uint32_t hash = ScreenHash();
    Add({Kind::kCheck, 0, 0, 0, 0, 0, hash});
    TraceLine("frame", HashText(hash));
  }

  std::unique_ptr<Host> inner_;
  OutputFile file_;
  std::unique_ptr<Writer> writer_;
  std::int64_t grain_;
  CalendarStart start_;
  std::int64_t clock_;
  std::uint64_t calls_ = 0;
  std::array<std::optional<std::int64_t>, kQuestions> answers_{};
  std::uint64_t checkedVersion_ = 0;
  std::int64_t checkedAt_ = 0;
};

}  // namespace

std::unique_ptr<Host> MakeRecordingHost(std::unique_ptr<Host> inner, const RecordingSetup& setup) {
  return std::make_unique<RecordingHost>(std::move(inner), setup);
}

}  // namespace kit::journal
