/*
 * Runs the platform on a clock that moves only when the host is called, so a scripted run does not
 * depend on the speed of the machine. Each pump advances the clock and applies the script events
 * that have come due, which reach the platform as mouse, key and close calls or become snapshots.
 * The sound capture reads the same clock through a callback.
 */
#include "platform/headless/headless_host.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/files/files.h"
#include "platform/display/frame.h"
#include "platform/pcx/image_file.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"
#include "platform/files/trace.h"

namespace kit::headless {
namespace {

// Virtual cost of the work between two pumps, and of one turn of a loop that only waits.
constexpr std::int64_t kPumpMicros = 10;
// Larger than the cost of a pump, so that a loop which only waits gets through virtual time in
// fewer turns.
constexpr std::int64_t kIdleMicros = 1000;

}  // namespace

CalendarStart RealCalendarNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The last field is the time of day in microseconds: 01:02:03 is 3723 seconds, or 3,723,000,000.
  // That no longer fits 32 bits, hence the LL.
  return CalendarStart{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1'000'000};
}

// options_ is declared before start_ and so is filled first; start_ can then read it after the
// move.
HeadlessHost::HeadlessHost(HeadlessOptions options)
    : options_(std::move(options)), start_(options_.start.value_or(RealCalendarNow())) {
  if (!options_.wav.empty()) wav_ = std::make_unique<WavCapture>(options_.wav, [this] { return now_; });
}

void HeadlessHost::Pump() {
  now_ += kPumpMicros;
  // This relies on events sorted by time, as ParseScript returns them. The index moves on before
  // Apply runs, so an event is not applied twice even if handling it pumps again.
  while (nextEvent_ < options_.script.size() && options_.script[nextEvent_].atMicros <= now_)
    Apply(options_.script[nextEvent_++]);
  if (options_.closeAfterScriptMicros >= 0 && !closedAfterScript_ && nextEvent_ == options_.script.size()) {
    // With a last event at 5 s and a limit of 2 s, the first pump at or after 7 s closes the run,
    // once. An empty script counts from 0.
    const std::int64_t last = options_.script.empty() ? 0 : options_.script.back().atMicros;
    if (now_ - last >= options_.closeAfterScriptMicros) {
      closedAfterScript_ = true;
      std::fprintf(stderr, "zorbles: the script ended at %.3f s without quit; the run is closed at %.3f s\n",
                   static_cast<double>(last) / 1e6, static_cast<double>(now_) / 1e6);
      Platform::Get().OnCloseRequest();
    }
  }
}

// Only the clock moves here; events that come due wait for the next Pump.
void HeadlessHost::Idle(std::int64_t) { now_ += kIdleMicros; }

void HeadlessHost::Sleep(std::int64_t micros) {
  // A negative wait must not turn the clock back, but it still pumps.
  if (micros > 0) now_ += micros;
  Pump();
}

void HeadlessHost::WarpPointer(int, int) {}

int HeadlessHost::MouseButtons() { return options_.mouseButtons > 0 ? options_.mouseButtons : -1; }

std::int64_t HeadlessHost::PageMemory() { return std::int64_t{options_.pageMemory} * 64016; }

void HeadlessHost::Apply(const ScriptEvent& event) {
  Platform& p = Platform::Get();
  using Kind = ScriptEvent::Kind;
  switch (event.kind) {
    case Kind::kMove: p.OnMouseMove(event.x, event.y); break;
    case Kind::kPress: p.OnMouseButton(event.button, true); break;
    case Kind::kRelease: p.OnMouseButton(event.button, false); break;
    case Kind::kKey: p.OnKey(event.character, event.scan); break;
    case Kind::kSnap: Snap(event.file, event.withPointer); break;
    case Kind::kQuit: p.OnCloseRequest(); break;
  }
}

void HeadlessHost::Snap(const std::string& file, bool withPointer) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kPageBytes) * 3);
  if (withPointer)
    RenderRgbAsSeen(Kit(), Platform::Get().mouseX(), Platform::Get().mouseY(), rgb.data());
  else
    RenderRgb(Kit(), rgb.data());
  // A failed snapshot is reported and leaves no trace line, and the run goes on.
  if (const std::string problem = WriteImage(file, kScreenW, kScreenH, rgb.data()); !problem.empty()) {
    ReportLostOutput("snapshot", file, problem);
    return;
  }
  std::error_code error;
  const auto bytes = std::filesystem::file_size(file, error);
  TraceFile(file, error ? 0 : static_cast<std::int64_t>(bytes));
}

}  // namespace kit::headless
