/*
 * Wraps a replay host so that a recorded run can be watched at a chosen pace. Game calls go to the
 * replay host, which supplies the answers and the journal's clock; after Pump, Idle and Sleep,
 * Keep holds the game's thread until the wall clock catches up. While holding, it reads the
 * watcher's keys, redraws the window when the screen has changed and starts or stops the sound.
 * Window events are taken in an event filter, which leaves a repaint flag for Show.
 */
#include "platform/desktop/watch_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/sdl_redraw.h"
#include "platform/desktop/sdl_watch_keys.h"
#include "platform/desktop/sdl_window.h"
#include "platform/display/frame.h"
#include "platform/journal/replay_host.h"
#include "platform/journal/watch_pace.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"
#include "platform/kit/runtime_error.h"

namespace kit {
namespace {

using Clock = std::chrono::steady_clock;

// The game calls Pump every few dozen kit calls; the window's events are read at most this often.
constexpr std::int64_t kPollIntervalMicros = 2000;
constexpr std::int64_t kFallbackRefreshMicros = 16'667;

class WatchHost final : public Host {
 public:
  // The pace ties the journal's present time to wall time 0, which is origin_. Since pace_ reads
  // replay_, replay_ must stay declared before it.
  WatchHost(std::unique_ptr<Host> replay, const DesktopOptions& options, double speed)
      : replay_(std::move(replay)), options_(options), origin_(Clock::now()),
        pace_(replay_->NowMicros(), 0, speed), frame_(kPageBytes) {}

  bool OpenWindow() {
    // Keeps SDL from catching interrupt and terminate signals and turning them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !window_.Open(options_)) return false;
    SDL_SetEventFilter(&WatchHost::TakeWindowEvent, this);
    FollowSound();
    return true;
  }

  // The journal has ended (or Esc did): the last screen stays until the watcher leaves.
  ~WatchHost() override {
    // Everything is released by hand in this body, because member destructors run only after it,
    // when SDL_Quit has already been called.
    audio_.reset();
    // Skips the wait when the watcher has already ended the run, or when OpenWindow failed and
    // there is no window to leave.
    if (!ended_ && window_.IsOpen()) {
      Show(true);
      for (SDL_Event event; SDL_WaitEvent(&event) == 1;) {
        if (WatchKeyOf(event) == WatchKey::kEnd) break;
        if (NeedsRedraw(event) || repaint_) Show(true);
      }
    }
    // The filter holds a pointer to this host and closing the window raises events, so it is
    // removed first.
    SDL_SetEventFilter(nullptr, nullptr);
    window_.Close();
    replay_.reset();
    SDL_Quit();
  }

  std::int64_t NowMicros() override { return replay_->NowMicros(); }
  CalendarStart Start() const override { return replay_->Start(); }

  // The replay host acts first, so Keep measures the journal's clock after the call has moved it.
  void Pump() override { replay_->Pump(); Keep(); }
  void Idle(std::int64_t dueMicros) override { replay_->Idle(dueMicros); Keep(); }
  void Sleep(std::int64_t micros) override { replay_->Sleep(micros); Keep(); }

  bool DisplayAvailable() override { return replay_->DisplayAvailable(); }
  bool OpenDisplay() override { return replay_->OpenDisplay(); }
  // The window stays: the game's last screen is what the watcher sees at the end.
  void CloseDisplay() override { replay_->CloseDisplay(); }
  void WarpPointer(int x, int y) override { replay_->WarpPointer(x, y); }
  int MouseButtons() override { return replay_->MouseButtons(); }
  std::int64_t PageMemory() override { return replay_->PageMemory(); }

 private:
  std::int64_t Wall() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - origin_).count();
  }

  static int SDLCALL TakeWindowEvent(void* self, SDL_Event* event) {
    // Returning 1 lets an event into the queue; 0 drops it, so window events do not reach Take.
    if (event->type != SDL_WINDOWEVENT) return 1;
    auto* host = static_cast<WatchHost*>(self);
    if (NeedsRedraw(*event)) host->repaint_ = true;
    if (event->window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) host->window_.UpdateRefresh();
    return 0;
  }

  // Holds the game until the journal's clock is due on the wall clock, showing and listening.
  void Keep() {
    const std::int64_t journal = replay_->NowMicros();
    std::int64_t wall = Wall();
    // Cheap exit for frequent calls: with the journal's clock unmoved and the last poll under 2 ms
    // ago, there is nothing to wait for.
    if (journal == keptJournal_ && wall - lastPoll_ < kPollIntervalMicros) return;
    keptJournal_ = journal;
    for (;;) {
      lastPoll_ = wall;
      // SDL_PeepEvents does not gather new events itself, so they are pumped first.
      SDL_PumpEvents();
      for (SDL_Event event; SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;)
        Take(event, journal, wall);
      Show(false);
      const std::optional<std::int64_t> due = pace_.WallFor(journal);
      wall = Wall();
      // With no due time the game stays held here until a key changes the pace or ends the watch.
      if (due && wall >= *due) return;
      const std::int64_t left = due ? std::min(*due - wall, RefreshMicros()) : RefreshMicros();
      // Waits for one refresh at most, so the screen and keys stay served. The null event leaves
      // the arrival queued for the next pass, and the 1 ms minimum stops a remainder such as 400
      // microseconds from becoming a busy loop.
      SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max<std::int64_t>(1, left / 1000)));
      wall = Wall();
    }
  }

  void Take(const SDL_Event& event, std::int64_t journal, std::int64_t wall) {
    if (NeedsRedraw(event)) repaint_ = true;
    switch (WatchKeyOf(event)) {
      case WatchKey::kNone: return;
      case WatchKey::kPause: pace_.TogglePause(journal, wall); break;
      case WatchKey::kFaster: pace_.Faster(journal, wall); break;
      case WatchKey::kSlower: pace_.Slower(journal, wall); break;
      case WatchKey::kEnd:
        // Set before the throw, so that the destructor does not wait for a second Esc.
        ended_ = true;
        journal::LeaveReplayEarly();
        throw ProgramExit{0};
    }
    FollowSound();
  }

  // A new listener starts on the journal's clock as it stands, so the tones fall where they did.
  void FollowSound() {
    if (!pace_.Audible()) {
      audio_.reset();
      return;
    }
    // Backdates the start: with the journal at 3 seconds, the listener's clock began 3 seconds
    // ago. One already running is left alone.
    if (!audio_ && options_.volume > 0)
      audio_.emplace(Clock::now() - std::chrono::microseconds(replay_->NowMicros()), options_.volume);
  }

  std::int64_t RefreshMicros() const {
    return window_.RefreshMicros() > 0 ? window_.RefreshMicros() : kFallbackRefreshMicros;
  }

  void Show(bool now) {
    if (!repaint_ && Kit().displayVersion == presentedVersion_ && !now) return;
    const std::int64_t wall = Wall();
    // Too soon after the last present: the repaint flag and version stay as they are, so a later
    // call draws the change.
    if (!now && wall - lastPresent_ < RefreshMicros()) return;
    const Platform& platform = Platform::Get();
    RenderFrame(Kit(), Kit().pointerVisible, platform.mouseX(), platform.mouseY(), frame_.data());
    window_.Present(frame_.data(), true);
    presentedVersion_ = Kit().displayVersion;
    repaint_ = false;
    lastPresent_ = wall;
  }

  std::unique_ptr<Host> replay_;
  DesktopOptions options_;
  Clock::time_point origin_;
  journal::WatchPace pace_;
  SdlWindow window_;
  std::optional<SdlAudio> audio_;
  std::vector<std::uint32_t> frame_;
  std::int64_t keptJournal_ = -1, lastPoll_ = -kPollIntervalMicros, lastPresent_ = -kFallbackRefreshMicros;
  std::uint64_t presentedVersion_ = 0;
  bool repaint_ = true, ended_ = false;
};

}  // namespace

std::unique_ptr<Host> MakeWatchHost(std::unique_ptr<Host> replay, const DesktopOptions& options, double speed) {
  auto host = std::make_unique<WatchHost>(std::move(replay), options, speed);
  if (!host->OpenWindow()) return nullptr;
  return host;
}

}  // namespace kit
