#pragma once
// A host without display or sound device: a virtual clock, a scripted player and a trace.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/headless/wav_capture.h"
#include "platform/kit/host.h"

namespace kit::headless {

struct HeadlessOptions {
  std::optional<CalendarStart> start;  // default: the real date and time
  std::vector<ScriptEvent> script;
  int mouseButtons = 2;  // 0: no mouse driver
  int pageMemory = 63;   // virtual pages that can be allocated
  std::string wav;       // where to write what the speaker played, if anywhere
  // A run still going this long after its script's last event is closed as at `quit`: a script
  // that forgot its quit ends instead of waiting forever. Below 0: the run goes on (the computer
  // plays it).
  std::int64_t closeAfterScriptMicros = -1;
};

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(HeadlessOptions options);

  std::int64_t NowMicros() override { return now_; }
  CalendarStart Start() const override { return start_; }
  void Pump() override;
  // A millisecond of virtual time, whatever is due: the traces keep the pace the era's polls set.
  void Idle(std::int64_t dueMicros) override;
  void Sleep(std::int64_t micros) override;
  bool DisplayAvailable() override { return true; }
  bool OpenDisplay() override { return true; }
  void CloseDisplay() override {}
  void WarpPointer(int x, int y) override;
  int MouseButtons() override;
  std::int64_t PageMemory() override;

 private:
  void Apply(const ScriptEvent& event);
  void Snap(const std::string& file, bool withPointer);

  HeadlessOptions options_;
  CalendarStart start_;
  std::int64_t now_ = 0;
  std::size_t nextEvent_ = 0;
  bool closedAfterScript_ = false;
  std::unique_ptr<WavCapture> wav_;
};

// The real local date and time, for runs that give none.
CalendarStart RealCalendarNow();

}  // namespace kit::headless
