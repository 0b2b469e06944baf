/*
 * Takes the program back to the video mode it started in and ends it. LeaveOrderly and the
 * hardware failure path finish in ExitProgram, while ErrorTrap only reports and returns a status.
 */
#include "game/exits.h"

#include "common/game_state.h"
#include "common/input.h"
#include "platform/kit/events.h"
#include "platform/kit/kit.h"
#include "platform/kit/runtime_error.h"
#include "platform/kit/text_screen.h"
#include "shell/text_util.h"

namespace zorbles {

void ShowHardwareNotice() {
  FarewellJingle();
  SwitchVideoMode(G().startVideoMode);
  TextScreenColours();
  kit::TextBox(23, 80, {"Sorry!  This toy requires at least a VGA monitor and 386 CPU with mouse to", "work!"});
  kit::TextWaitKey(600);
}

void ExitProgram(int status) {
  // Timer and music handlers are turned off before the wait, so neither can run, or queue more
  // notes, while the program is being taken down.
  kit::TrapOff(kit::Trap::kTimer);
  kit::TrapOff(kit::Trap::kMusic);
  WaitMusicDone();
  KeysOff(1, 14);
  OpenVideoMode(G().startVideoMode);
  FreePages();
  kit::ResetScreen();
  // Thrown rather than exiting directly, so the stack unwinds to RunProgram, which returns the
  // status.
  throw kit::ProgramExit{status};
}

void LeaveOrderly() {
  SwitchVideoMode(G().startVideoMode);
  TextScreenColours();
  ExitProgram(kExitOrderly);
}

int ErrorTrap(int errorNumber, const std::string& what) {
  try {
    SwitchVideoMode(G().startVideoMode);
    TextScreenColours();
  } catch (...) {
    // The line below is what matters; a second failure while leaving must not hide it.
  }
  kit::TextPrint("ERROR" + SignedText(errorNumber) + " " + " IN KVD-00" + NumText(1) + " " + "Ziroz Ovezira\n");
  kit::TextPrint("Program stopped: " + what + "\n");
  kit::TextWaitKey(600);
  return kExitError;
}

}  // namespace zorbles
