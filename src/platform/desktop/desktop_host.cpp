#include "platform/desktop/desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/sdl_event_wait.h"
#include "platform/desktop/sdl_input.h"
#include "platform/desktop/sdl_redraw.h"
#include "platform/desktop/sdl_window.h"
#include "platform/display/frame.h"
#include "platform/kit/era_speed.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/page.h"
#include "platform/music/music_speaker.h"
#include "platform/kit/platform.h"
#include "platform/files/screenshot.h"

namespace kit {
namespace {

using Clock = std::chrono::steady_clock;

// Pump runs every few dozen kit calls; reading the event queue less often than this keeps
// it cheap without adding noticeable input delay. Input that wakes a wait is read at once.
constexpr std::int64_t kPollIntervalMicros = 2000;
// An idle program waits on the event source a millisecond at a time, so it notices the clock
// and input at once and its empty turns cost what they did; one the platform knows to be waiting
// sleeps until the moment its answer can change (the next tick, the next note), and input still
// wakes it at once. After a quarter second with no key, click or new picture on screen it is only
// waiting for the player, and longer naps save the processor most of its wake-ups: a wait on the
// clock ends at most one nap late. With the speaker silent too the naps grow to 40 ms, under a
// tick.
constexpr std::int64_t kIdleMicros = 1000;
constexpr std::int64_t kDrowsyAfterMicros = 250'000;
constexpr std::int64_t kDrowsyIdleMicros = 8000;
constexpr std::int64_t kRestingIdleMicros = 40'000;
// A present that stalled (the machine was suspended, say) must not hold back the next for long.
constexpr std::int64_t kMaxPresentCostMicros = 50'000;
// The era's drawing owes time in slices; a debt up to a whole page's copy and the slack before it
// is not slept at once but carried, the platform clock running ahead of the real one, to the next
// wait, which pays it in the same sleep: one wake-up where there were two.
constexpr std::int64_t kCarriedDebtMicros = (kScreenCallNanos + kPageBytes * kScreenByteNanos) / 1000 + 1000;
constexpr std::int64_t kPageMemory = 64 * 64016;

// Drivers that SDL offers for testing and that show nothing to anyone.
bool ShowsNothing(std::string_view driver) { return driver == "dummy" || driver == "offscreen" || driver == "evdev"; }

class DesktopHost final : public Host {
 public:
  explicit DesktopHost(const DesktopOptions& options)
      : options_(options), start_(LocalNow()), origin_(Clock::now()), frame_(kPageBytes) {}

  ~DesktopHost() override {
    if (videoUp_) SDL_SetEventFilter(nullptr, nullptr);
    window_.Close();
    SDL_Quit();
  }

  std::int64_t NowMicros() override { return std::max(RealMicros(), debtUntil_); }
  CalendarStart Start() const override { return start_; }

  void Pump() override {
    const std::int64_t now = NowMicros();
    if (now - lastPoll_ >= kPollIntervalMicros) PumpNow(now);
  }

  // A due moment is kept to the microsecond: the run of naps it stands for saw it within one, and
  // a program paced by the music queue would fall behind by every late start.
  void Idle(std::int64_t dueMicros) override {
    const std::int64_t now = NowMicros();
    const std::int64_t nap = now + NapMicros(now);
    if (dueMicros > nap)
      WaitUntil(dueMicros, true, true);
    else
      WaitUntil(nap, true, false);
  }

  void Sleep(std::int64_t micros) override {
    constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();
    const std::int64_t now = NowMicros();
    const std::int64_t until = micros > kForever - now ? kForever : now + micros;
    // Only once the picture is presented: a frame drawn while the debt is carried would replace
    // it unseen.
    if (until - RealMicros() <= kCarriedDebtMicros) {
      PumpNow(now);
      if (!PresentDue()) {
        debtUntil_ = until;
        return;
      }
    }
    WaitUntil(until, false, true);
  }

  bool DisplayAvailable() override {
    if (!videoChecked_) {
      videoChecked_ = true;
      videoUp_ = StartVideo();
      if (videoUp_) SDL_SetEventFilter(&DesktopHost::TakeWindowEvent, this);
    }
    return videoUp_;
  }

  bool OpenDisplay() override {
    if (!DisplayAvailable() || !window_.Open(options_)) return false;
    eventWait_.Attach(window_.Handle());
    repaint_ = true;
    return true;
  }
  void CloseDisplay() override {
    eventWait_.Detach();
    window_.Close();
  }
  void WarpPointer(int x, int y) override { window_.WarpTo(x, y); }

  int MouseButtons() override { return DisplayAvailable() ? 2 : -1; }
  std::int64_t PageMemory() override { return kPageMemory; }

 private:
  static bool StartVideo();
  static int SDLCALL TakeWindowEvent(void* self, SDL_Event* event);
  std::int64_t RealMicros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - origin_).count();
  }
  std::int64_t NapMicros(std::int64_t now);
  std::optional<std::int64_t> PresentDue() const;
  void WaitUntil(std::int64_t until, bool endOnInput, bool onTime);
  bool WaitForInput(std::int64_t micros, bool onTime);
  void PumpNow(std::int64_t now);
  bool Handle(const SDL_Event& event);
  void OnKeyDown(const SDL_KeyboardEvent& key);
  void MovePointerTo(int windowX, int windowY);
  void SaveScreen();
  void Present(std::int64_t now);

  DesktopOptions options_;
  CalendarStart start_;
  Clock::time_point origin_;
  SdlAudio audio_{origin_, options_.volume};
  SdlWindow window_;
  SdlEventWait eventWait_;
  std::vector<std::uint32_t> frame_;

  bool videoChecked_ = false, videoUp_ = false;
  std::int64_t lastPoll_ = std::numeric_limits<std::int64_t>::min() / 2;
  // The moment a carried debt of drawing is paid; the platform clock is never behind it.
  std::int64_t debtUntil_ = 0;
  std::int64_t lastPresent_ = std::numeric_limits<std::int64_t>::min() / 2;
  // Without a graphics processor a present can take a good part of a refresh; presenting
  // at most every other present's length leaves the program at least half of its time.
  std::int64_t presentCost_ = 0;
  std::uint64_t presentedVersion_ = 0;
  // The picture and the pointer presented last.
  std::uint64_t presentedPicture_ = std::numeric_limits<std::uint64_t>::max();
  bool pointerShown_ = false;
  int pointerX_ = 0, pointerY_ = 0;
  std::uint64_t idleVersion_ = 0;
  int idleMouseX_ = 0, idleMouseY_ = 0;
  std::int64_t lastActivity_ = 0;
  bool repaint_ = false;
};

// Without an explicit choice SDL must find a real display; with one, the user's word stands.
bool DesktopHost::StartVideo() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the terminal still ends the program
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // until the window opens
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const bool chosenByUser = requested && *requested;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (chosenByUser) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && !ShowsNothing(driver) && SDL_GetNumVideoDisplays() > 0) return true;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

// A new picture counts as activity, the pointer moving over a still one does not: the player's
// own motion wakes every wait anyway.
std::int64_t DesktopHost::NapMicros(std::int64_t now) {
  const Platform& platform = Platform::Get();
  if (Kit().displayVersion != idleVersion_) {
    const bool moved = platform.mouseX() != idleMouseX_ || platform.mouseY() != idleMouseY_;
    if (!moved || !Kit().pointerVisible) lastActivity_ = now;
    idleVersion_ = Kit().displayVersion;
  }
  idleMouseX_ = platform.mouseX();
  idleMouseY_ = platform.mouseY();
  if (now - lastActivity_ <= kDrowsyAfterMicros) return kIdleMicros;
  return Speaker().queue.PlayedOut(now) ? kRestingIdleMicros : kDrowsyIdleMicros;
}

// When the frame waiting to be shown may be presented: at most once a refresh, and at most
// every other present's length.
std::optional<std::int64_t> DesktopHost::PresentDue() const {
  if (!window_.IsOpen() || !(repaint_ || Kit().displayVersion != presentedVersion_)) return std::nullopt;
  return lastPresent_ + std::max(window_.RefreshMicros(), 2 * presentCost_);
}

// Waits on the event source, presenting when a frame is due; input is read as it comes.
void DesktopHost::WaitUntil(std::int64_t until, bool endOnInput, bool onTime) {
  for (std::int64_t now = NowMicros(); now < until; now = NowMicros()) {
    std::int64_t wake = until;
    if (const std::optional<std::int64_t> present = PresentDue()) wake = std::min(wake, std::max(*present, now));
    const bool input = WaitForInput(wake - RealMicros(), onTime && wake == until);
    PumpNow(NowMicros());
    if (input && endOnInput) return;
  }
  Pump();
}

// On X11 the wait ends on time. Elsewhere SDL waits in whole milliseconds and may wake a
// millisecond late: a pause must end on time, so its last millisecond or two is slept; any other
// wait may end up to a millisecond late, as a nap did.
bool DesktopHost::WaitForInput(std::int64_t micros, bool onTime) {
  if (micros <= 0) return false;
  if (eventWait_.Attached()) return eventWait_.Wait(micros);
  const std::int64_t until = RealMicros() + micros;
  const std::int64_t whole = onTime ? micros / 1000 - 1 : (micros + 999) / 1000;
  if (videoUp_ && whole > 0) {
    const auto millis = static_cast<int>(std::min<std::int64_t>(whole, std::numeric_limits<int>::max()));
    if (SDL_WaitEventTimeout(nullptr, millis) == 1) return true;
  }
  if (const std::int64_t left = until - RealMicros(); left > 0)
    std::this_thread::sleep_for(std::chrono::microseconds(left));
  return false;
}

void DesktopHost::PumpNow(std::int64_t now) {
  lastPoll_ = now;
  if (!videoUp_) return;
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
    if (Handle(event)) lastActivity_ = now;
  audio_.CloseWhenSilent();
  if (const std::optional<std::int64_t> due = PresentDue(); due && now >= *due) Present(now);
}

// Window events are taken as SDL reports them, on this thread, and never reach the queue: SDL's
// renderer would otherwise act on them here while the presenter's thread draws with it.
int SDLCALL DesktopHost::TakeWindowEvent(void* self, SDL_Event* event) {
  if (event->type != SDL_WINDOWEVENT) return 1;
  auto* host = static_cast<DesktopHost*>(self);
  if (NeedsRedraw(*event)) host->repaint_ = true;
  if (event->window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) host->window_.UpdateRefresh();
  return 0;
}

// True for the player's keys, clicks and closing: the program answers those at once.
bool DesktopHost::Handle(const SDL_Event& event) {
  if (NeedsRedraw(event)) repaint_ = true;
  switch (event.type) {
    case SDL_QUIT: Platform::Get().OnCloseRequest(); return true;
    case SDL_MOUSEMOTION: MovePointerTo(event.motion.x, event.motion.y); return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const int button = PlatformButton(event.button.button); button >= 0) {
        MovePointerTo(event.button.x, event.button.y);  // the press is recorded where it happened
        Platform::Get().OnMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      }
      return true;
    case SDL_KEYDOWN: OnKeyDown(event.key); return true;
    case SDL_TEXTINPUT: DeliverText(event.text.text); return true;
    default: return false;
  }
}

void DesktopHost::OnKeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  if ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT)) {
    if (!key.repeat) window_.ToggleFullscreen();
    return;
  }
  // The window's own key: the game never sees it.
  if (code == SDL_SCANCODE_F12) {
    if (!key.repeat) SaveScreen();
    return;
  }
  if (const std::optional<PcKey> pc = KeyFromSdl(key.keysym)) Platform::Get().OnKey(pc->character, pc->scan);
}

void DesktopHost::MovePointerTo(int windowX, int windowY) {
  if (!window_.IsOpen()) return;
  const PicturePoint at = window_.ToPicture(windowX, windowY);
  Platform::Get().OnMouseMove(at.x, at.y);
}

void DesktopHost::SaveScreen() {
  const Screenshot shot = SaveScreenshot(Kit(), std::time(nullptr));
  if (shot.problem.empty())
    std::printf("zorbles: the screen is saved as %s\n", shot.file.c_str());
  else
    std::fprintf(stderr, "zorbles: cannot save the screen as %s: %s\n", shot.file.c_str(), shot.problem.c_str());
  std::fflush(stdout);
}

// When only the pointer moved over the picture last presented, only its old and new boxes are
// drawn again and sent.
void DesktopHost::Present(std::int64_t now) {
  const std::int64_t began = RealMicros();
  const Platform& platform = Platform::Get();
  const KitState& kit = Kit();
  const int x = platform.mouseX(), y = platform.mouseY();
  Rect boxes[2];
  if (!repaint_ && kit.pictureVersion == presentedPicture_ && kit.pointerVisible && pointerShown_ &&
      PointerBox(kit, pointerX_, pointerY_, boxes[0]) && PointerBox(kit, x, y, boxes[1])) {
    for (const Rect& box : boxes) RenderFrameArea(kit, true, x, y, frame_.data(), box);
    window_.PresentParts(frame_.data(), boxes);
  } else {
    RenderFrame(kit, kit.pointerVisible, x, y, frame_.data());
    window_.Present(frame_.data(), repaint_);
  }
  presentedPicture_ = kit.pictureVersion;
  pointerShown_ = kit.pointerVisible;
  pointerX_ = x;
  pointerY_ = y;
  presentedVersion_ = Kit().displayVersion;
  repaint_ = false;
  lastPresent_ = now;
  presentCost_ = std::min(RealMicros() - began, kMaxPresentCostMicros);
}

}  // namespace

std::unique_ptr<Host> MakeDesktopHost(const DesktopOptions& options) { return std::make_unique<DesktopHost>(options); }

}  // namespace kit
