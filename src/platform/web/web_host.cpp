#include "platform/web/web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <vector>

#include "platform/display/frame.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_pointer.h"
#include "platform/web/web_speaker.h"

extern "C" {
// web_library.js.
void zw_yield(int millis);  // gives the browser its turn; returns after at least `millis`
int zw_frame_due();         // the display has shown a frame since the last present
void zw_present(const std::uint8_t* rgba);
void zw_show_display(int shown);
void zw_restore_saves();
}

namespace kit {
namespace {

constexpr const char* kCanvas = "#canvas";
// Work runs at most this long before the page gets its turn, so input, sound and the display
// keep up while the program draws without waiting.
constexpr std::int64_t kBusySliceMicros = 8000;
// An idle program hands the page a short turn each time, a longer one when nothing has
// happened for a quarter second (as on the desktop).
constexpr int kIdleMillis = 1;
constexpr std::int64_t kDrowsyAfterMicros = 250'000;
constexpr int kDrowsyIdleMillis = 8;
constexpr std::int64_t kTimeoutSlackMicros = 5000;
constexpr std::int64_t kSleepSliceMicros = 16'000;
constexpr std::int64_t kPageMemory = 64 * 64016;

class WebHost final : public Host {
 public:
  WebHost() : start_(LocalNow()), origin_(emscripten_get_now()), frame_(kPageBytes) {
    // Emscripten starts with every permission masked, which would leave each new file unreadable.
    ::umask(022);
    zw_restore_saves();
    Listen();
  }

  ~WebHost() override { emscripten_html5_remove_all_event_listeners(); }

  std::int64_t NowMicros() override { return static_cast<std::int64_t>((emscripten_get_now() - origin_) * 1000.0); }
  CalendarStart Start() const override { return start_; }

  void Pump() override {
    const std::int64_t now = NowMicros();
    if (open_ && (repaint_ || Kit().displayVersion != presentedVersion_) && zw_frame_due()) Present();
    if (presentedSinceTurn_ || now - lastTurn_ >= kBusySliceMicros) GiveTurn(0);
  }

  void Idle() override {
    const std::int64_t now = NowMicros();
    if (Kit().displayVersion != idleVersion_) {
      idleVersion_ = Kit().displayVersion;
      lastActivity_ = now;
    }
    GiveTurn(now - lastActivity_ > kDrowsyAfterMicros ? kDrowsyIdleMillis : kIdleMillis);
    Pump();
  }

  // Browsers hold a timeout of a few milliseconds back to at least 4 ms, so the last stretch of a
  // sleep is made of turns of no length; short sleeps are many (each drawing call of a fast loop
  // pays for its time on the screen with one) and must not last four times as long. A long
  // sleep still presents what changes (the pointer) a frame at a time.
  void Sleep(std::int64_t micros) override {
    constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();
    const std::int64_t now = NowMicros();
    const std::int64_t until = micros > kForever - now ? kForever : now + std::max<std::int64_t>(micros, 0);
    for (std::int64_t left = until - now; left > 0; left = until - NowMicros()) {
      const std::int64_t timeout = std::min(left - kTimeoutSlackMicros, kSleepSliceMicros);
      GiveTurn(timeout > 0 ? static_cast<int>(timeout / 1000) : 0);
      Pump();
    }
  }

  bool DisplayAvailable() override { return true; }
  bool OpenDisplay() override {
    open_ = repaint_ = true;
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
  void GiveTurn(int millis) {
    zw_yield(millis);
    lastTurn_ = NowMicros();
    presentedSinceTurn_ = false;
  }
  void Present();
  static EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self);

  CalendarStart start_;
  double origin_;
  WebSpeaker speaker_{[this] { return NowMicros(); }};
  std::vector<std::uint32_t> frame_;
  std::optional<WebPointer> pointer_;
  bool open_ = false, repaint_ = false, presentedSinceTurn_ = false;
  std::uint64_t presentedVersion_ = 0, idleVersion_ = 0;
  std::int64_t lastTurn_ = 0, lastActivity_ = 0;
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
  Platform::Get().OnKey(key->character, key->scan);
  return EM_TRUE;
}

void WebHost::Present() {
  const Platform& platform = Platform::Get();
  RenderFrame(Kit(), Kit().pointerVisible, platform.mouseX(), platform.mouseY(), frame_.data());
  // 0xAARRGGBB to the canvas's bytes r, g, b, a.
  for (std::uint32_t& pixel : frame_)
    pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
  zw_present(reinterpret_cast<const std::uint8_t*>(frame_.data()));
  presentedVersion_ = Kit().displayVersion;
  repaint_ = false;
  presentedSinceTurn_ = true;
}

}  // namespace

std::unique_ptr<Host> MakeWebHost() { return std::make_unique<WebHost>(); }

}  // namespace kit
