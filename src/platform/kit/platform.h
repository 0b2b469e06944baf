#pragma once
// The platform's single instance: the host it runs on, the statement boundary,
// the traps, the key buffer, the mouse driver's counters and the clock.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/kit/events.h"
#include "platform/kit/host.h"

namespace kit {

// Input as a host delivers it: what a journal records and a replay delivers again.
struct HostInput {
  enum class Kind { kMove, kPress, kRelease, kKey, kClose };
  Kind kind = Kind::kMove;
  int a = 0, b = 0;  // x and y; the button; the character and scan code
};

struct MouseButton {
  bool down = false;
  int presses = 0;
  int lastX = 0, lastY = 0;
  bool unseen = false;       // down, and no state read has shown it yet
  bool releaseHeld = false;  // released before any state read saw it down
};

// What a poll reads. The answers of the clock and of the music queue change only at moments the
// platform knows, so a program that asks one of them again and again, with nothing else between,
// is waiting for that moment; `kUntil` is a wait of the kit's own that ends at a given time.
enum class Reads { kInput, kTicks, kQueue, kUntil };

class Platform {
 public:
  static Platform& Get();

  // Each line of the trace, whole with its newline, as it is made.
  using TraceSink = std::function<void(std::string_view line)>;
  // A run binds a host (and optionally a trace) for its whole length; Reset returns to a clean state.
  void Attach(Host* host, TraceSink trace);
  // The trace to a stream, flushed after each line.
  void Attach(Host* host, std::ostream* trace);
  void Reset();
  Host& host() { return *host_; }
  bool attached() const { return host_ != nullptr; }

  // Statement boundaries. Every kit call enters through one of these.
  void Enter() {
    work_ = true;
    if (++calls_ >= nextService_) Service();
  }
  // A call that reads input or the clock: if nothing was drawn since the last one, the program is waiting.
  void EnterPoll(Reads reads = Reads::kInput, std::int64_t untilMicros = 0);

  // Time.
  std::int64_t NowMicros();
  std::int64_t MicrosSinceMidnight();  // wraps at midnight
  int DaysElapsed();

  // Input, from the host.
  void OnMouseMove(int x, int y);
  void OnMouseButton(int button, bool down);  // 0 left, 1 right, 2 middle
  void OnKey(int character, int scan);        // character 0 for an extended key
  void OnCloseRequest();
  void DeliverInput(const HostInput& input);
  // Sees each input the host delivers before the platform acts on it (a journal's recorder).
  void SetInputTap(std::function<void(const HostInput&)> tap) { tap_ = std::move(tap); }

  // Input, as the kit reads it.
  int mouseX() const { return mouseX_; }
  int mouseY() const { return mouseY_; }
  // The buttons held now. A press released before any read still shows as held to one read, as a
  // real click, which lasts a moment, always does.
  int ButtonBits();
  MouseButton TakeButton(int button);
  std::string TakeKey();
  void MovePointer(int x, int y);

  // Traps.
  void Install(Trap trap, std::function<void()> handler);
  void SetTrap(Trap trap, bool on);
  bool TrapIsOn(Trap trap) const { return (on_ & Bit(trap)) != 0; }
  void Raise(Trap trap);
  void InstallClose(std::function<void()> handler) { closeHandler_ = std::move(handler); }

  const TraceSink& trace() const { return trace_; }
  // Statement boundaries passed so far: where the run is, for a journal.
  std::uint64_t boundaries() const { return calls_; }

  // Stall time below a microsecond, carried to the next stall.
  std::int64_t stallRemainderNanos = 0;

 private:
  static std::uint32_t Bit(Trap t) { return 1u << static_cast<int>(t); }
  void Service();
  void Deliver();
  void CheckTimer();
  void ScheduleService() { nextService_ = calls_; }
  void SetMouse(int x, int y);
  // wait_due.cpp: when the answer of such a read can next change by itself (0: only by input),
  // and the moment anything the program waits on can, timers and traps included.
  std::int64_t AnswerChangesAt(Reads reads, std::int64_t untilMicros);
  std::int64_t DueMicros(std::int64_t changesAt);

  Host* host_ = nullptr;
  TraceSink trace_;

  std::uint64_t calls_ = 0;
  std::uint64_t nextService_ = 0;
  bool work_ = false;

  std::array<std::function<void()>, 17> handlers_{};
  std::uint32_t on_ = 0, pending_ = 0, running_ = 0;
  std::int64_t nextTimerMicros_ = 0;
  std::function<void()> closeHandler_;
  std::function<void(const HostInput&)> tap_;
  bool closeRequested_ = false, closing_ = false;

  // The run of polls asking the same thing and getting the same answer, nothing else between.
  Reads lastReads_ = Reads::kInput;
  std::int64_t lastChangesAt_ = 0;
  int sameAnswers_ = 0;

  int mouseX_ = 0, mouseY_ = 0;
  std::array<MouseButton, 3> buttons_{};
  std::deque<std::string> keys_;
};

inline void Boundary() { Platform::Get().Enter(); }
inline void PollBoundary(Reads reads = Reads::kInput) { Platform::Get().EnterPoll(reads); }

}  // namespace kit
