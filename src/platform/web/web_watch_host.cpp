#include "platform/web/web_watch_host.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

#include "platform/journal/replay_host.h"
#include "platform/journal/watch_pace.h"
#include "platform/kit/runtime_error.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_speaker.h"

extern "C" {
// web_library.js (see web_host.cpp).
void zw_yield(int millis, int kind);
double zw_now();
void zw_show_display(int shown);
// web_watch.js: the page's clock and input as a watch needs them, without the player's files.
void zw_watch_begin();
void zw_watch_over(const char* message);
}

namespace kit {
namespace {

enum class WatchKey { kPause, kFaster, kSlower, kEnd };
enum TurnKind { kTurn = 0, kNap = 2, kFrameNap = 3 };  // as web_host.cpp gives them

// The game calls Pump every few dozen kit calls; the page gets a turn at most this often while
// the journal is behind (a high speed, a slow machine), as the web host gives it while busy.
constexpr std::int64_t kBusySliceMicros = 8000;
// Waits are naps of at most this long, which a key ends at once; paused, longer.
constexpr std::int64_t kLongestNapMicros = 16'000;
constexpr int kPausedNapMillis = 100;

// Space pauses and goes on (not again while held), + (or = beside it) and - change the speed,
// Esc ends the watch; the browser keeps every other key.
bool WatchKeyOf(const EmscriptenKeyboardEvent& event, WatchKey& key) {
  if (event.ctrlKey || event.altKey || event.metaKey) return false;
  if (std::strcmp(event.key, "Escape") == 0) key = WatchKey::kEnd;
  else if (std::strcmp(event.key, " ") == 0) key = WatchKey::kPause;
  else if (std::strcmp(event.key, "+") == 0 || std::strcmp(event.key, "=") == 0) key = WatchKey::kFaster;
  else if (std::strcmp(event.key, "-") == 0) key = WatchKey::kSlower;
  else return false;
  return !(key == WatchKey::kPause && event.repeat);
}

class WebWatchHost final : public Host {
 public:
  WebWatchHost(std::unique_ptr<Host> replay, double speed)
      : replay_(std::move(replay)), origin_(zw_now()), pace_(replay_->NowMicros(), 0, speed) {
    zw_watch_begin();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebWatchHost::OnKeyDown);
    speaker_.Mute(!pace_.Audible());
  }

  // The journal has ended, or Esc did: the canvas keeps the last screen it showed, which at the
  // journal's end is the journal's last.
  ~WebWatchHost() override {
    emscripten_html5_remove_all_event_listeners();
    speaker_.Mute(true);
    if (!ended_) {
      canvas_.Repaint();
      canvas_.Present();
    }
    replay_.reset();
  }

  std::int64_t NowMicros() override { return replay_->NowMicros(); }
  CalendarStart Start() const override { return replay_->Start(); }

  void Pump() override { replay_->Pump(); Keep(); }
  void Idle(std::int64_t dueMicros) override { replay_->Idle(dueMicros); Keep(); }
  void Sleep(std::int64_t micros) override { replay_->Sleep(micros); Keep(); }

  bool DisplayAvailable() override { return replay_->DisplayAvailable(); }
  bool OpenDisplay() override {
    const bool opened = replay_->OpenDisplay();
    zw_show_display(1);
    canvas_.Repaint();
    return opened;
  }
  // The canvas stays: the game's last screen is what the watcher sees at the end.
  void CloseDisplay() override { replay_->CloseDisplay(); }
  void WarpPointer(int x, int y) override { replay_->WarpPointer(x, y); }
  int MouseButtons() override { return replay_->MouseButtons(); }
  std::int64_t PageMemory() override { return replay_->PageMemory(); }

 private:
  std::int64_t Wall() const { return static_cast<std::int64_t>((zw_now() - origin_) * 1000.0); }

  static EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
    WatchKey key;
    if (!WatchKeyOf(*event, key)) return EM_FALSE;
    static_cast<WebWatchHost*>(self)->Take(key);
    return EM_TRUE;
  }

  // Taken while the page has its turn, so the journal stands where Keep holds it.
  void Take(WatchKey key) {
    const std::int64_t journal = replay_->NowMicros(), wall = Wall();
    switch (key) {
      case WatchKey::kPause: pace_.TogglePause(journal, wall); break;
      case WatchKey::kFaster: pace_.Faster(journal, wall); break;
      case WatchKey::kSlower: pace_.Slower(journal, wall); break;
      case WatchKey::kEnd: endAsked_ = true; break;
    }
    speaker_.Mute(!pace_.Audible());
  }

  // Holds the game until the journal's clock is due on the page's clock, showing and listening.
  void Keep() {
    const std::int64_t journal = replay_->NowMicros();
    if (journal == keptJournal_ && Wall() - lastTurn_ < kBusySliceMicros) return;
    keptJournal_ = journal;
    for (;;) {
      if (endAsked_) {
        ended_ = true;
        journal::LeaveReplayEarly();
        throw ProgramExit{0};
      }
      if (canvas_.Due()) {
        canvas_.Present();
        presentedSinceTurn_ = true;
      }
      const std::optional<std::int64_t> due = pace_.WallFor(journal);
      const std::int64_t wall = Wall();
      if (due && wall >= *due) {
        if (presentedSinceTurn_ || wall - lastTurn_ >= kBusySliceMicros) GiveTurn(0, kTurn);
        return;
      }
      const int millis =
          due ? static_cast<int>(std::max<std::int64_t>(1, std::min(*due - wall, kLongestNapMicros) / 1000))
              : kPausedNapMillis;
      GiveTurn(millis, canvas_.Waiting() ? kFrameNap : kNap);
    }
  }

  void GiveTurn(int millis, TurnKind kind) {
    zw_yield(millis, kind);
    lastTurn_ = Wall();
    presentedSinceTurn_ = false;
  }

  std::unique_ptr<Host> replay_;
  double origin_;
  journal::WatchPace pace_;
  // The speaker hears the journal's moment due now, not the one the replay has run ahead to.
  WebSpeaker speaker_{[this] { return pace_.JournalAt(Wall()); }};
  WebCanvas canvas_;
  std::int64_t keptJournal_ = -1, lastTurn_ = 0;
  bool presentedSinceTurn_ = false, endAsked_ = false, ended_ = false;
};

}  // namespace

std::unique_ptr<Host> MakeWebWatchHost(std::unique_ptr<Host> replay, double speed) {
  return std::make_unique<WebWatchHost>(std::move(replay), speed);
}

void ShowWatchOver(const std::string& message) { zw_watch_over(message.c_str()); }

}  // namespace kit
