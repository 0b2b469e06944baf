#pragma once
// What the platform needs of the machine it runs on: a clock, a display, input and a speaker.
// The desktop host runs on SDL2, the headless host on a virtual clock and a script.
#include <cstdint>
#include <string>

namespace kit {

struct CalendarStart {
  int year = 2000, month = 1, day = 1;  // date at the start of the run
  std::int64_t microsSinceMidnight = 0;  // time of day at the start of the run
};

// The machine's own date and time of day, for the hosts that run in real time.
CalendarStart LocalNow();

class Host {
 public:
  virtual ~Host() = default;

  // Monotonic time since the run started.
  virtual std::int64_t NowMicros() = 0;
  virtual CalendarStart Start() const = 0;

  // Deliver pending input to the platform and present the display if it changed.
  virtual void Pump() = 0;
  // The program is spinning with nothing to do: give the machine back about a millisecond. When
  // `dueMicros` is later than now, nothing the program reads can change before it but input
  // (the next clock tick, the next note's start, the end of a wait, a trap's timer): a host may
  // sleep until then, as long as input still wakes it.
  virtual void Idle(std::int64_t dueMicros) = 0;
  // A deliberate pause of the given length (Stall, WaitTicks).
  virtual void Sleep(std::int64_t micros) = 0;

  // Display. OpenDisplay is called for mode 19, CloseDisplay on the way back to the text mode.
  virtual bool DisplayAvailable() = 0;
  virtual bool OpenDisplay() = 0;
  virtual void CloseDisplay() = 0;
  virtual void WarpPointer(int x, int y) = 0;

  // Mouse driver: number of buttons, or -1 when none answers.
  virtual int MouseButtons() = 0;
  // Bytes the virtual pages may take.
  virtual std::int64_t PageMemory() = 0;
};

}  // namespace kit
