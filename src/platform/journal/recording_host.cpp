/*
 * Wraps a host and journals what reaches the program, so that the same session can be driven again
 * from the journal. Each host call that is passed on raises a counter, and Add stamps every record
 * with that counter and the platform's count of boundaries, which together give its place. Clock
 * readings and answers are recorded by the calls themselves, while input and file reads arrive
 * through taps that the constructor sets and the destructor removes. The writer encodes the
 * records, and its output goes to the journal file, which Pump drains from time to time.
 */
#include "platform/journal/recording_host.h"

#include <algorithm>
#include <array>
#include <random>

#include "platform/files/file_tap.h"
#include "platform/files/files.h"
#include "platform/journal/journal_file.h"
#include "platform/journal/journal_writer.h"
#include "platform/journal/picture_digest.h"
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
// What waits for the journal's file goes there at least this often, so a session killed or
// crashed keeps all but its last moments.
constexpr std::int64_t kDrainMicros = 250'000;

class RecordingHost;
// Lets FlushJournal reach the host; set at the end of the constructor and cleared first in the
// destructor, and not owned here.
RecordingHost* active = nullptr;

std::array<std::uint8_t, kSessionBytes> NewSessionId() {
  std::random_device device;
  std::array<std::uint8_t, kSessionBytes> id{};
  for (auto& byte : id) byte = static_cast<std::uint8_t>(device());
  return id;
}

Record Event(Kind kind, std::int64_t value = 0, int a = 0, int b = 0, std::uint32_t frame = 0) {
  Record r;
  r.kind = kind;
  r.value = value;
  r.a = a;
  r.b = b;
  r.frame = frame;
  return r;
}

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
      : inner_(std::move(inner)), file_(setup.path), grain_(std::max<std::int64_t>(setup.grainMicros, 1)),
        start_(inner_->Start()), clock_(Grained(inner_->NowMicros())) {
    Header header;
    header.grainMicros = grain_;
    header.startMicros = clock_;
    header.start = start_;
    header.seed = setup.seed;
    header.commandLine = setup.commandLine;
    header.session = NewSessionId();
    header.player = setup.player;
    header.program = setup.program;
    header.picturesDigest = PicturesDigest(".");
    header.recordedFiles = setup.recordedFiles;
    recordedFiles_ = setup.recordedFiles;
    writer_ = std::make_unique<Writer>(
        header, [this](std::string_view bytes) { file_.Append(bytes); },
        [this](std::int64_t offset, std::string_view bytes) { file_.Patch(offset, bytes); });
    // The taps write through writer_, so they are set only once it exists.
    Platform::Get().SetInputTap([this](const HostInput& input) { Add(Event(KindOf(input.kind), 0, input.a, input.b)); });
    SetReadTap({nullptr, [this](const std::string& path, const FileRead& read) { Saw(path, read); }});
    active = this;
  }

  ~RecordingHost() override {
    // The taps go first, so that no input or read can be recorded after the end. The end record
    // does not raise calls_: it carries the number of the last host call, which the replay
    // compares with its own.
    active = nullptr;
    SetReadTap({});
    Platform::Get().SetInputTap(nullptr);
    Add(Event(Kind::kEnd, 0, 0, 0, ScreenHash()));
    file_.Drain();
  }

  bool Flush() { return file_.Sync(); }

  // The program sees only the recorded time, which stands still between the calls that read the
  // clock. Asking for the time therefore needs no record.
  std::int64_t NowMicros() override { return clock_; }
  CalendarStart Start() const override { return start_; }

  void Pump() override {
    ++calls_;
    // The check comes before the inner Pump, so it hashes the screen as it was before this call's
    // input. The replay meets the records in the same order.
    Check();
    inner_->Pump();
    ReadClock();
    if (clock_ - drainedAt_ >= kDrainMicros) {
      drainedAt_ = clock_;
      file_.Drain();
    }
  }
  void Idle(std::int64_t dueMicros) override {
    ++calls_;
    inner_->Idle(dueMicros);
    ReadClock();
  }
  // The pause runs from the time the program last saw, which a real clock has already left.
  void Sleep(std::int64_t micros) override {
    ++calls_;
    // With clock_ at 10,000 and the inner clock already at 10,400, a pause of 5,000 sleeps 4,600.
    // If the time has already run out, the sleep is 0.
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
  // Rounds down to a whole grain: 12,345 with a grain of 1,000 gives 12,000. Negative times become
  // 0, and the constructor keeps grain_ at 1 or more, so the division is defined.
  std::int64_t Grained(std::int64_t micros) const { return std::max<std::int64_t>(micros, 0) / grain_ * grain_; }

  void Saw(const std::string& path, const FileRead& read) {
    // The path must match a listed name exactly; other reads leave no record. The record holds the
    // index in the list, which the replay looks up in the header.
    const auto named = std::find(recordedFiles_.begin(), recordedFiles_.end(), path);
    if (named == recordedFiles_.end()) return;
    Record r = Event(Kind::kFile, read.truncated ? 1 : 0, static_cast<int>(named - recordedFiles_.begin()),
                     static_cast<int>(read.status));
    r.data = read.bytes;
    Add(std::move(r));
  }

  void Add(Record record) {
    record.call = calls_;
    record.boundary = Platform::Get().boundaries();
    writer_->Add(record);
  }

  void ReadClock() {
    const std::int64_t now = Grained(inner_->NowMicros());
    // The recorded clock only moves forward, by at least one grain. With a grain of 1,000 and
    // clock_ at 12,000, a reading of 12,900 writes nothing and 13,050 writes 13,000.
    if (now <= clock_) return;
    clock_ = now;
    Add(Event(Kind::kClock, now));
  }

  std::int64_t Answer(Question question, std::int64_t value) {
    ++calls_;
    auto& last = answers_[static_cast<int>(question)];
    // Only a changed answer is recorded; the replay goes on giving the last one. The first answer
    // to a question is always recorded, because an empty optional differs from any value.
    if (last != value) {
      last = value;
      Add(Event(Kind::kAnswer, value, static_cast<int>(question)));
    }
    return value;
  }

  void Check() {
    const std::uint64_t version = Kit().displayVersion;
    const std::int64_t since = clock_ - checkedAt_;
    // A changed screen waits until 20 ms after the last check. Without a change, a check still
    // comes once the block holds 4,096 bytes, or holds anything and a second has passed; an empty
    // block is not closed for its age.
    const bool frame = version != checkedVersion_ && since >= kFrameCheckMicros;
    const bool block = writer_->BlockBytes() >= kBlockCheckBytes ||
                       (writer_->BlockBytes() > 0 && since >= kBlockCheckMicros);
    if (!frame && !block) return;
    checkedVersion_ = version;
    checkedAt_ = clock_;
    const std::uint32_t hash = ScreenHash();
    Add(Event(Kind::kCheck, 0, 0, 0, hash));
    TraceLine("frame", HashText(hash));
  }

  // Members are initialised in this order. start_ needs inner_, and clock_ needs inner_ and
  // grain_, so these must stay declared above them.
  std::unique_ptr<Host> inner_;
  JournalFile file_;
  std::unique_ptr<Writer> writer_;
  std::int64_t grain_;
  CalendarStart start_;
  std::int64_t clock_;
  std::uint64_t calls_ = 0;
  std::vector<std::string> recordedFiles_;
  std::array<std::optional<std::int64_t>, kQuestions> answers_{};
  std::uint64_t checkedVersion_ = 0;
  std::int64_t checkedAt_ = 0;
  std::int64_t drainedAt_ = 0;
};

}  // namespace

std::unique_ptr<Host> MakeRecordingHost(std::unique_ptr<Host> inner, const RecordingSetup& setup) {
  return std::make_unique<RecordingHost>(std::move(inner), setup);
}

bool FlushJournal() { return active && active->Flush(); }

}  // namespace kit::journal
