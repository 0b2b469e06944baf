#include "platform/kit/platform.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "platform/kit/era_speed.h"
#include "platform/kit/kit_state.h"
#include "platform/music/music_speaker.h"
#include "platform/files/trace.h"

namespace kit {
namespace {

// Calls between two services of the host when nothing is pending: often enough that input and
// presentation keep up inside long drawing loops, rarely enough to cost nothing.
constexpr std::uint64_t kServiceInterval = 64;
constexpr std::int64_t kMicrosPerDay = 86'400'000'000;
constexpr std::size_t kKeyBufferSize = 16;
// A millisecond of the era's polls. A loop with work to do that asks the clock back to back for so
// long, with nothing else between, is not known in this program; its empty turns ask the keys and
// the mouse between.
constexpr int kSameAnswersForWait = 20;

const char* TrapName(int t) {
  static const char* const names[] = {"",      "key1",  "key2",  "key3",  "key4",  "key5",
                                      "key6",  "key7",  "key8",  "key9",  "key10", "key11",
                                      "key12", "key13", "key14", "timer", "music"};
  return names[t];
}

int TrapForScan(int scan) {
  if (scan >= 59 && scan <= 68) return scan - 58;
  switch (scan) {
    case 72: return 11;
    case 75: return 12;
    case 77: return 13;
    case 80: return 14;
    default: return 0;
  }
}

}  // namespace

Platform& Platform::Get() {
  static Platform instance;
  return instance;
}

void Platform::Attach(Host* host, TraceSink trace) {
  host_ = host;
  trace_ = std::move(trace);
}

void Platform::Attach(Host* host, std::ostream* trace) {
  if (!trace) return Attach(host, TraceSink{});
  Attach(host, [trace](std::string_view line) {
    trace->write(line.data(), static_cast<std::streamsize>(line.size()));
    trace->flush();
  });
}

void Platform::Reset() {
  Platform& self = *this;
  self = Platform{};
  Kit() = KitState{};
  Speaker() = SpeakerState{};
}

void Platform::EnterPoll(Reads reads, std::int64_t untilMicros) {
  const bool drew = work_;
  work_ = false;
  ++calls_;
  // The same question asked again with the same answer due to change at the same moment: after a
  // millisecond of the era's polls of nothing else, the program is waiting for that moment.
  const std::int64_t changesAt = AnswerChangesAt(reads, untilMicros);
  const bool same = !drew && changesAt != 0 && reads == lastReads_ && changesAt == lastChangesAt_;
  sameAnswers_ = same ? sameAnswers_ + 1 : 0;
  // A wait of the kit's own is known from its first poll.
  const bool waiting = reads == Reads::kUntil || sameAnswers_ >= kSameAnswersForWait;
  const std::int64_t due = waiting ? DueMicros(changesAt) : 0;
  // An empty poll that owes less than a millisecond can see nothing new: the host is not asked.
  const bool paid = ChargePoll(drew, due);
  if (drew || paid || calls_ >= nextService_) Service();
  lastReads_ = reads;
  lastChangesAt_ = AnswerChangesAt(reads, untilMicros);
}

void Platform::Service() {
  nextService_ = calls_ + kServiceInterval;
  if (!host_) return;
  host_->Pump();
  Speaker().queue.Advance(NowMicros());
  CheckTimer();
  if (closeRequested_ && !closing_ && closeHandler_) {
    closing_ = true;
    closeHandler_();
  }
  if (pending_ & on_ & ~running_) Deliver();
}

void Platform::Deliver() {
  for (int t = 1; t <= static_cast<int>(Trap::kMusic); ++t) {
    const std::uint32_t bit = 1u << t;
    if (!(pending_ & on_ & bit) || (running_ & bit)) continue;
    pending_ &= ~bit;
    if (!handlers_[t]) continue;
    TraceTrap(TrapName(t));
    running_ |= bit;
    struct Release {
      Platform* p;
      std::uint32_t bit;
      ~Release() {
        p->running_ &= ~bit;
        if (p->pending_ & p->on_ & bit) p->ScheduleService();
      }
    } release{this, bit};
    handlers_[t]();
  }
}

void Platform::CheckTimer() {
  if (!TrapIsOn(Trap::kTimer)) return;
  const std::int64_t now = NowMicros();
  if (now < nextTimerMicros_) return;
  Raise(Trap::kTimer);
  nextTimerMicros_ += 1'000'000;
  if (nextTimerMicros_ <= now) nextTimerMicros_ = now + 1'000'000;
}

std::int64_t Platform::NowMicros() { return host_ ? host_->NowMicros() : 0; }

std::int64_t Platform::MicrosSinceMidnight() {
  const std::int64_t start = host_ ? host_->Start().microsSinceMidnight : 0;
  return (start + NowMicros()) % kMicrosPerDay;
}

int Platform::DaysElapsed() {
  const std::int64_t start = host_ ? host_->Start().microsSinceMidnight : 0;
  return static_cast<int>((start + NowMicros()) / kMicrosPerDay);
}

void Platform::OnMouseMove(int x, int y) {
  x = std::clamp(x, 0, 319);
  y = std::clamp(y, 0, 199);
  if (tap_) tap_({HostInput::Kind::kMove, x, y});
  SetMouse(x, y);
}

void Platform::SetMouse(int x, int y) {
  x = std::clamp(x, 0, 319);
  y = std::clamp(y, 0, 199);
  if (x != mouseX_ || y != mouseY_) {
    mouseX_ = x;
    mouseY_ = y;
    if (Kit().pointerVisible) Kit().PointerMoved();
  }
}

void Platform::OnMouseButton(int button, bool down) {
  if (button < 0 || button > 2) return;
  if (tap_) tap_({down ? HostInput::Kind::kPress : HostInput::Kind::kRelease, button, 0});
  MouseButton& b = buttons_[button];
  if (down && (!b.down || b.releaseHeld)) {
    ++b.presses;
    b.lastX = mouseX_;
    b.lastY = mouseY_;
    b.down = true;
    b.unseen = true;
    b.releaseHeld = false;
    return;
  }
  if (!down && b.unseen) {
    b.releaseHeld = true;
    return;
  }
  b.down = down;
}

void Platform::OnKey(int character, int scan) {
  if (tap_) tap_({HostInput::Kind::kKey, character, scan});
  if (character == 0) {
    const int trap = TrapForScan(scan);
    if (trap != 0 && TrapIsOn(static_cast<Trap>(trap))) {
      Raise(static_cast<Trap>(trap));
      return;
    }
  }
  if (keys_.size() >= kKeyBufferSize) return;  // a full buffer drops the key, as the BIOS did
  if (character == 0)
    keys_.push_back(std::string{'\0', static_cast<char>(scan)});
  else
    keys_.push_back(std::string(1, static_cast<char>(character)));
}

void Platform::OnCloseRequest() {
  if (tap_) tap_({HostInput::Kind::kClose, 0, 0});
  closeRequested_ = true;
  ScheduleService();
}

void Platform::DeliverInput(const HostInput& input) {
  switch (input.kind) {
    case HostInput::Kind::kMove: OnMouseMove(input.a, input.b); break;
    case HostInput::Kind::kPress: OnMouseButton(input.a, true); break;
    case HostInput::Kind::kRelease: OnMouseButton(input.a, false); break;
    case HostInput::Kind::kKey: OnKey(input.a, input.b); break;
    case HostInput::Kind::kClose: OnCloseRequest(); break;
  }
}

int Platform::ButtonBits() {
  const int bits = (buttons_[0].down ? 1 : 0) | (buttons_[1].down ? 2 : 0) | (buttons_[2].down ? 4 : 0);
  for (MouseButton& b : buttons_) {
    b.unseen = false;
    if (b.releaseHeld) b.down = b.releaseHeld = false;
  }
  return bits;
}

MouseButton Platform::TakeButton(int button) {
  if (button < 0 || button > 2) return {};
  MouseButton taken = buttons_[button];
  buttons_[button].presses = 0;
  if (taken.presses == 0) taken.lastX = taken.lastY = 0;
  return taken;
}

std::string Platform::TakeKey() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void Platform::MovePointer(int x, int y) {
  SetMouse(x, y);
  if (host_) host_->WarpPointer(mouseX_, mouseY_);
}

void Platform::Install(Trap trap, std::function<void()> handler) {
  handlers_[static_cast<int>(trap)] = std::move(handler);
}

void Platform::SetTrap(Trap trap, bool on) {
  const std::uint32_t bit = Bit(trap);
  if (on) {
    if (trap == Trap::kTimer && !(on_ & bit)) nextTimerMicros_ = NowMicros() + 1'000'000;
    on_ |= bit;
    if (pending_ & bit) ScheduleService();
  } else {
    on_ &= ~bit;
    pending_ &= ~bit;
  }
}

void Platform::Raise(Trap trap) {
  const std::uint32_t bit = Bit(trap);
  if (!(on_ & bit)) return;
  pending_ |= bit;
  ScheduleService();
}

// The game-facing trap calls.
void InstallTrap(Trap trap, std::function<void()> handler) {
  Boundary();
  Platform::Get().Install(trap, std::move(handler));
}
void TrapOn(Trap trap) {
  Boundary();
  Platform::Get().SetTrap(trap, true);
}
void TrapOff(Trap trap) {
  Boundary();
  Platform::Get().SetTrap(trap, false);
}
bool IsTrapOn(Trap trap) { return Platform::Get().TrapIsOn(trap); }
void RaiseTrap(Trap trap) { Platform::Get().Raise(trap); }
void InstallCloseHandler(std::function<void()> handler) { Platform::Get().InstallClose(std::move(handler)); }

}  // namespace kit
