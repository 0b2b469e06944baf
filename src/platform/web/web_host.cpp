#include "platform/web/web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>

#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"
#include "platform/music/music_speaker.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_input.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_pointer.h"
#include "platform/web/web_speaker.h"

extern "C" {
// web_library.js.
// Gives the browser its turn; returns after at least `millis`, or, for a nap, at the player's
// next input. A sleep's timeout is not held back to 4 ms as browsers hold back timeouts set
// from timeouts.
void zw_yield(int millis, int kind);
double zw_now();            // the page's clock in milliseconds; it stands still while the page is hidden
void zw_show_display(int shown);
void zw_restore_saves();
}

namespace kit {
namespace {

constexpr const char* kCanvas = "#canvas";
// Work runs at most this long before the page gets its turn, so input, sound and the display
// keep up while the program draws without waiting.
constexpr std::int64_t kBusySliceMicros = 8000;
// A frame nap also ends when the display can take the frame that waits for it.
enum TurnKind { kTurn = 0, kSleepTurn = 1, kNap = 2, kFrameNap = 3 };
// An idle program naps a millisecond (browsers make it four), longer when nothing has happened
// for a quarter second, and longer still with the speaker silent too, as on the desktop; one the
// platform knows to be waiting naps until the moment its answer can change. Each turn costs a
// browser far more than a nap costs a native program, and the player's input ends a nap at once,
// so a resting page naps a tenth of a second, where the window takes 40 ms: what it waits for
// then is the player or a timeout of seconds. A frame waiting for the display is presented
// before a nap, or ends the nap once the display can take it.
constexpr int kIdleMillis = 1;
constexpr std::int64_t kDrowsyAfterMicros = 250'000;
constexpr int kDrowsyIdleMillis = 8;
constexpr int kRestingIdleMillis = 100;
constexpr std::int64_t kSleepSliceMicros = 16'000;
// A sleep ends within half a millisecond of its time, early or late; the next sleep makes up the
// difference, so that the many short sleeps of drawing at the era's speed keep its pace.
constexpr std::int64_t kShortestTimeoutMicros = 500;
constexpr std::int64_t kMostOwedMicros = 50'000;
constexpr std::int64_t kPageMemory = 64 * 64016;

class WebHost final : public Host {
 public:
  WebHost() : start_(LocalNow()), origin_(zw_now()) {
    // Emscripten starts with every permission masked, which would leave each new file unreadable.
    ::umask(022);
    zw_restore_saves();
    Listen();
  }

  ~WebHost() override { emscripten_html5_remove_all_event_listeners(); }

  std::int64_t NowMicros() override { return static_cast<std::int64_t>((zw_now() - origin_) * 1000.0); }
  CalendarStart Start() const override { return start_; }

  void Pump() override {
    const std::int64_t now = NowMicros();
    PresentIfDue();
    if (presentedSinceTurn_ || now - lastTurn_ >= kBusySliceMicros) GiveTurn(0);
  }

  void Idle(std::int64_t dueMicros) override {
    const std::int64_t now = NowMicros();
    if (Kit().displayVersion != idleVersion_) {
      idleVersion_ = Kit().displayVersion;
      lastActivity_ = now;
    }
    PresentIfDue();
    GiveTurn(NapMillis(now, dueMicros), canvas_.Waiting() ? kFrameNap : kNap);
    Pump();
  }

  // Sleeps are timeouts of whole milliseconds, never a spin: each drawing call of a fast loop
  // pays for its time on the screen with one. A long sleep still presents what changes (the
  // pointer) a frame at a time.
  void Sleep(std::int64_t micros) override {
    constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();
    const std::int64_t owed = std::max<std::int64_t>(micros, 0) - overslept_;
    const std::int64_t now = NowMicros();
    const std::int64_t until = owed > kForever - now ? kForever : now + owed;
    for (std::int64_t left = until - now; left >= kShortestTimeoutMicros; left = until - NowMicros()) {
      GiveTurn(static_cast<int>((std::min(left, kSleepSliceMicros) + 500) / 1000), kSleepTurn);
      Pump();
    }
    overslept_ = std::clamp<std::int64_t>(NowMicros() - until, -kShortestTimeoutMicros, kMostOwedMicros);
  }

  bool DisplayAvailable() override { return true; }
  bool OpenDisplay() override {
    open_ = true;
    canvas_.Repaint();
    zw_show_display(1);
    pointer_->Show(true);
    return true;
  }
  void CloseDisplay() override {
    open_ = false;
    zw_show_display(0);
    pointer_->Show(false);
  }
  void WarpPointer(int x, int y) override { pointer_->Warp(x, y); }

  int MouseButtons() override { return 2; }
  std::int64_t PageMemory() override { return kPageMemory; }

 private:
  void Listen();
  void GiveTurn(int millis, TurnKind kind = kTurn) {
    web_input::BeginTurn();
    zw_yield(millis, kind);
    web_input::EndTurn();
    lastTurn_ = NowMicros();
    presentedSinceTurn_ = false;
  }
  int NapMillis(std::int64_t now, std::int64_t dueMicros) const {
    int millis = kIdleMillis;
    if (now - lastActivity_ > kDrowsyAfterMicros && Kit().displayVersion == canvas_.presentedVersion())
      millis = Speaker().queue.PlayedOut(now) ? kRestingIdleMillis : kDrowsyIdleMillis;
    if (dueMicros > now) millis = std::max(millis, static_cast<int>((dueMicros - now + 999) / 1000));
    return millis;
  }
  void PresentIfDue() {
    if (!open_ || !canvas_.Due()) return;
    canvas_.Present();
    presentedSinceTurn_ = true;
  }
  static EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self);

  CalendarStart start_;
  double origin_;
  WebSpeaker speaker_{[this] { return NowMicros(); }};
  WebCanvas canvas_;
  std::optional<WebPointer> pointer_;
  bool open_ = false, presentedSinceTurn_ = false;
  std::uint64_t idleVersion_ = 0;
  std::int64_t lastTurn_ = 0, lastActivity_ = 0;
  std::int64_t overslept_ = 0;  // how much longer than asked the last sleep lasted (less: below 0)
};

void WebHost::Listen() {
  // Keys are taken at the window, so they reach the game wherever the page has the focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebHost::OnKeyDown);
  pointer_.emplace(kCanvas, [this] { lastActivity_ = NowMicros(); });
}

// A key the game takes never reaches the browser: F5 does not reload the page, F1 opens no help.
EM_BOOL WebHost::OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
  const std::optional<TypedKey> key =
      KeyFromDom({event->key, event->ctrlKey != 0, event->altKey != 0, event->metaKey != 0});
  if (!key) return EM_FALSE;
  static_cast<WebHost*>(self)->lastActivity_ = static_cast<WebHost*>(self)->NowMicros();
  web_input::Deliver({HostInput::Kind::kKey, key->character, key->scan});
  return EM_TRUE;
}

}  // namespace

std::unique_ptr<Host> MakeWebHost() { return std::make_unique<WebHost>(); }

}  // namespace kit
