/*
 * Plays a journal back in place of a real host and stops as soon as the program does something the
 * recording did not. It counts host calls as the recorder does and holds one record ahead in
 * next_; Take uses up the records that belong to the current call, setting the clock, delivering
 * input, storing answers or comparing the screen. Reads of recorded files are answered from the
 * journal through a read tap. A mismatch goes to Stop, which notes and prints the place and,
 * except from the destructor, throws ProgramExit. After that, calls get plain answers and no more
 * records are used.
 */
#include "platform/journal/replay_host.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "platform/files/file_tap.h"
#include "platform/journal/screen_hash.h"
#include "platform/kit/platform.h"
#include "platform/kit/runtime_error.h"
#include "platform/files/trace.h"

namespace kit::journal {
namespace {

// These outlive the host, so the result can be asked for after it is gone. A new host clears
// leftEarly and lastStop, while outOfStep stays set once a replay has stopped.
bool outOfStep = false;
bool leftEarly = false;
ReplayStop lastStop;

// What the program asked of the host; each record fits only some of them.
enum class Call { kPump, kIdle, kSleep, kDisplay, kOpen, kClose, kWarp, kButtons, kMemory };

// Indexed by Question, like the answers below, so the entries must keep that enum's order. An
// answer record carries the same index in its a.
constexpr Call kAsked[kQuestions] = {Call::kDisplay, Call::kOpen, Call::kButtons, Call::kMemory};

// Answers after a stop, so that code that goes on leaving meets nothing strange.
constexpr std::int64_t kStoppedAnswers[kQuestions] = {1, 1, 2, 63 * 64016};
// Time has to go on after a stop, or a loop that waits for a later clock would never finish.
constexpr std::int64_t kStoppedStepMicros = 1000;

// Stop compares its reason with this text to mark the journal as cut short, so that case must be
// reported with this constant.
constexpr char kCutShort[] = "the journal ends here: the recording was cut short";

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kClock: return "a clock reading";
    case Kind::kMove: return "a pointer movement";
    case Kind::kPress: return "a button press";
    case Kind::kRelease: return "a button release";
    case Kind::kKey: return "a key";
    case Kind::kClose: return "a close request";
    case Kind::kAnswer: return "an answer of the host";
    case Kind::kCheck: return "a check of the screen";
    case Kind::kEnd: return "the end of the session";
    case Kind::kFile: return "a read of a file";
  }
  return "a record";
}

class ReplayHost final : public Host {
 public:
  ReplayHost(Reader reader, const ReplayListening& listening)
      : reader_(std::move(reader)), clock_(reader_.header().startMicros) {
    if (listening) listener_ = listening([this] { return clock_; });
    next_ = reader_.Next();
    lastStop = {};
    leftEarly = false;
    if (!reader_.header().recordedFiles.empty())
      SetReadTap({[this](const std::string& path) { return Answer(path); }, nullptr});
  }

  ~ReplayHost() override {
    // Compares the end of the program with the end record: first that it is the next record, then
    // its place, then the last screen. Stop is told not to leave, because an exception thrown out
    // of a destructor would end the process at once. A replay already stopped or left early is not
    // judged again.
    SetReadTap({});
    if (stopped_ || leftEarly) return;
    if (!next_ || next_->kind != Kind::kEnd)
      Stop("the program ended before the recording did", false);
    else if (next_->call != calls_ || next_->boundary != Platform::Get().boundaries())
      Stop("the program ended at another place than in the recording", false);
    else if (next_->frame != ScreenHash())
      Stop("the last screen differs from the recording's", false);
  }

  std::int64_t NowMicros() override { return clock_; }
  CalendarStart Start() const override { return reader_.header().start; }

  void Pump() override { Take(Call::kPump); }
  void Idle(std::int64_t) override { Take(Call::kIdle); }
  void Sleep(std::int64_t) override { Take(Call::kSleep); }
  bool DisplayAvailable() override { return Ask(Question::kDisplayAvailable) != 0; }
  bool OpenDisplay() override { return Ask(Question::kOpenDisplay) != 0; }
  void CloseDisplay() override { Take(Call::kClose); }
  void WarpPointer(int, int) override { Take(Call::kWarp); }
  int MouseButtons() override { return static_cast<int>(Ask(Question::kMouseButtons)); }
  std::int64_t PageMemory() override { return Ask(Question::kPageMemory); }

 private:
  // Uses every record of this host call.
  void Take(Call call) {
    ++calls_;
    if (stopped_ || leftEarly) return GoOnStopped(call);
    // A file read belongs to the program's read after this call, not to the call.
    while (next_ && next_->call == calls_ && next_->kind != Kind::kEnd && next_->kind != Kind::kFile) {
      Use(*next_, call);
      next_ = reader_.Next();
    }
    if (!next_)
      Stop(kCutShort, true);
    else if (next_->call < calls_)
      Stop(next_->kind == Kind::kEnd    ? "the recording ended here; the program goes on"
           : next_->kind == Kind::kFile ? "the recording read a file here and the replay did not"
                                        : "the journal has a record at a place the replay has passed",
           true);
  }

  // A read of a file the journal holds: what the recording's read returned, never the disk.
  std::optional<FileRead> Answer(const std::string& path) {
    const auto& files = reader_.header().recordedFiles;
    const auto named = std::find(files.begin(), files.end(), path);
    // A file the header does not list gets no answer from the journal.
    if (named == files.end()) return std::nullopt;
    FileRead read;
    read.status = ReadStatus::kNotFound;
    read.reason = "not in the journal";
    if (stopped_ || leftEarly) return read;
    const int index = static_cast<int>(named - files.begin());
    // The next record must be a read of this same file after the same host call, so reads have to
    // come in the recorded order.
    if (!next_ || next_->kind != Kind::kFile || next_->call != calls_ || next_->a != index) {
      Stop(next_ ? "the program reads " + path + " where the recording did not" : kCutShort, true);
      return read;
    }
    if (next_->boundary != Platform::Get().boundaries()) {
      Stop("the recording had passed " + std::to_string(next_->boundary) + " statement boundaries at its read of " +
               path + ", the replay " + std::to_string(Platform::Get().boundaries()),
           true);
    }
    // Undoes the recorder's packing: b is the read's status and value tells whether it was
    // truncated. A failed read is thus replayed as a failure.
    read.status = static_cast<ReadStatus>(next_->b);
    read.truncated = next_->value != 0;
    read.bytes = std::string(next_->data);
    read.reason = read.status == ReadStatus::kOk ? "" : "as recorded";
    next_ = reader_.Next();
    return read;
  }

  std::int64_t Ask(Question question) {
    const auto index = static_cast<int>(question);
    // Take runs first, so that an answer recorded at this very call is stored before it is looked
    // up. When the recorder saw no change there is no record, and the earlier answer stands.
    Take(kAsked[index]);
    if (stopped_ || leftEarly || !answers_[index]) {
      if (!stopped_ && !leftEarly) Stop("the program asks the host something the recording never asked", true);
      return answers_[index].value_or(kStoppedAnswers[index]);
    }
    return *answers_[index];
  }

  void Use(const Record& r, Call call) {
    if (r.boundary != Platform::Get().boundaries()) {
      Stop("the recording had passed " + std::to_string(r.boundary) + " statement boundaries here, the replay " +
               std::to_string(Platform::Get().boundaries()),
           true);
    }
    const bool betweenStatements = call == Call::kPump || call == Call::kIdle || call == Call::kSleep;
    // An answer fits only the call that asks its question, and a check fits only Pump, where the
    // recorder makes it. Clock and input records fit Pump, Idle or Sleep; one met at a pointer
    // warp, say, stops the replay.
    const bool fits = r.kind == Kind::kAnswer ? call == kAsked[r.a] : r.kind == Kind::kCheck ? call == Call::kPump
                                                                                               : betweenStatements;
    if (!fits) Stop(std::string("the recording has ") + KindName(r.kind) + " at another kind of host call", true);
    switch (r.kind) {
      case Kind::kClock: clock_ = r.value; break;
      // The recorder writes the input of a call before the clock it reads at the end, so input is
      // delivered here while clock_ still has the earlier time, as it did in the recording.
      case Kind::kMove: Platform::Get().DeliverInput({HostInput::Kind::kMove, r.a, r.b}); break;
      case Kind::kPress: Platform::Get().DeliverInput({HostInput::Kind::kPress, r.a, 0}); break;
      case Kind::kRelease: Platform::Get().DeliverInput({HostInput::Kind::kRelease, r.a, 0}); break;
      case Kind::kKey: Platform::Get().DeliverInput({HostInput::Kind::kKey, r.a, r.b}); break;
      case Kind::kClose: Platform::Get().DeliverInput({HostInput::Kind::kClose, 0, 0}); break;
      case Kind::kAnswer: answers_[r.a] = r.value; break;
      case Kind::kCheck: {
        const std::uint32_t hash = ScreenHash();
        TraceLine("frame", HashText(hash));
        if (hash != r.frame) Stop("the screen differs from the recording's", true);
        break;
      }
      // Take keeps these two kinds back, so they do not arrive here.
      case Kind::kEnd:
      case Kind::kFile: break;
    }
  }

  // Says where the replay left the recording, then leaves the program the orderly way; whatever
  // the program still asks after that gets plain answers and a clock that moves on.
  void Stop(const std::string& why, bool leave) {
    // Set before the throw, so that host calls made on the way out, and the destructor, find the
    // replay stopped and do not report a second place.
    stopped_ = true;
    outOfStep = true;
    lastStop = {why, why == kCutShort, static_cast<double>(clock_ - reader_.header().startMicros) / 1e6};
    // The record and byte printed are those of the record last read from the journal. On a
    // mismatch that is the one in next_, which has not been used up.
    std::fprintf(stderr,
                 "zorbles: the replay stops at host call %llu (record %llu, byte %zu of the journal, "
                 "%.3f s into the session): %s\n",
                 static_cast<unsigned long long>(calls_), static_cast<unsigned long long>(reader_.number()),
                 reader_.offset(), static_cast<double>(clock_) / 1e6, why.c_str());
    if (leave) throw ProgramExit{kExitOutOfStep};
  }

  void GoOnStopped(Call call) {
    // Other calls neither move the clock nor ask the program to close. The first Pump, Idle or
    // Sleep after a stop also sends the close request, in case the program is still running.
    if (call != Call::kPump && call != Call::kIdle && call != Call::kSleep) return;
    clock_ += kStoppedStepMicros;
    if (!closeSent_) Platform::Get().OnCloseRequest();
    closeSent_ = true;
  }

  Reader reader_;
  std::int64_t clock_;
  std::unique_ptr<SpeakerListener> listener_;
  std::optional<Record> next_;
  std::uint64_t calls_ = 0;
  std::array<std::optional<std::int64_t>, kQuestions> answers_{};
  bool stopped_ = false, closeSent_ = false;
};

}  // namespace

std::unique_ptr<Host> MakeReplayHost(Reader reader, const ReplayListening& listening) {
  return std::make_unique<ReplayHost>(std::move(reader), listening);
}

// From here on the host behaves as after a stop, but nothing is reported: outOfStep and lastStop
// keep their values, and the destructor compares nothing.
void LeaveReplayEarly() { leftEarly = true; }

bool ReplayWentOutOfStep() { return outOfStep; }

const ReplayStop& LastReplayStop() { return lastStop; }

}  // namespace kit::journal
