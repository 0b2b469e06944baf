/*
 * Brings the program from launch to the main loop and turns each way out into an exit status.
 * StartUp sets the shared flags early, because later steps compare with them, then fills in the
 * video settings, measures the speed, installs the traps and opens the graphics screen. The
 * opening pictures, name entry and two opening test runs follow before the scores are cleared and
 * MainLoop takes over. RunProgram wraps it all and catches what is thrown.
 */
#include "game/startup.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <new>

#include "common/game_state.h"
#include "common/input.h"
#include "common/palette_store.h"
#include "common/random.h"
#include "platform/kit/clock.h"
#include "platform/kit/events.h"
#include "platform/kit/kit.h"
#include "platform/kit/runtime_error.h"
#include "platform/music/sound.h"
#include "platform/kit/text_screen.h"
#include "game/command_line.h"
#include "game/exits.h"
#include "game/function_keys.h"
#include "game/mode_tables.h"
#include "shell/name_entry.h"
#include "game/opening.h"
#include "shell/picture_lists.h"
#include "shell/pictures.h"
#include "shell/pointer.h"
#include "shell/screen_frame.h"
#include "game/test_run.h"
#include "shell/text_util.h"
#include "game/top_bar.h"
#include "skilltests/frontier.h"
#include "skilltests/light_show.h"
#include "skilltests/vortex.h"

namespace zorbles {
namespace {

constexpr int kGraphicsMode = 19;
constexpr int kVirtualPages = 5;

[[noreturn]] void FailurePath() {
  ShowHardwareNotice();
  ExitProgram(kExitHardware);
}

// Numbers on the text screen are printed with a blank for the sign before and a blank after.
std::string PrintedNumber(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", value);
  return (value < 0 ? "" : " ") + std::string(buf) + " ";
}

void PrintDiagnosticLine(const std::string& commandLine) {
  int major = 0, minor = 0;
  kit::KitVersion(major, minor);
  // Each is a statement boundary, which a journal counts: asked one by one, in the order the
  // native build has always asked them, so that every compiler's build asks in the same one.
  const std::int32_t memory = kit::MemoryAvailable();
  const std::string time = kit::TimeText();
  const std::string date = kit::DateText();
  // The version is put together as a number: major 2 and minor 5 give 2 + 0.05, printed as " 2.05
  // ".
  std::string line = date + " " + time + " Memory available: " + PrintedNumber(memory) + " GK Vers. " +
                     PrintedNumber(static_cast<float>(major) + static_cast<float>(minor) * 0.01f);
  if (!commandLine.empty()) line += "\nparams: '" + TrimText(commandLine) + "'";
  kit::TextPrint(line + "\n");
}

}  // namespace

void StartUp(const StartUpOptions& options) {
  GameState& g = G();
  kit::InstallCloseHandler([] { LeaveOrderly(); });
  InstallShellHooks();
  kit::TrapOff(kit::Trap::kTimer);
  kit::TrapOff(kit::Trap::kMusic);
  KeysOff(1, 14);
  // All bits set, so that the bitwise complement on the next line gives 0 and toggling with ~
  // moves between the two flags.
  g.TRUE = -1;
  g.FALSE = static_cast<int16>(~g.TRUE);
  g.UNDECIDED = 1234;
  // A given seed replays the same draws; otherwise the milliseconds since midnight serve as the
  // seed.
  SeedRandom(options.seed.value_or(static_cast<std::uint32_t>(kit::SecondsSinceMidnight() * 1000)));

  g.topBarActive = g.FALSE;
  g.videoMode = kGraphicsMode;
  g.screenW = 320;
  g.screenH = 200;
  g.virtualPageCount = kVirtualPages;
  // Reads videoMode and virtualPageCount, so it must come after both are set.
  LookUpModeInfo();

  PictureLists& lists = Lists();
  LoadPictureList(lists.intro, "intro.fil", 10);
  LoadPictureList(lists.back, "back.fil", 10);
  LoadPictureList(lists.winner, "winner.fil", 10);
  LoadPictureList(lists.hs, "hs.fil", 10);
  LoadPictureList(lists.extra, "extra.fil", 10);

  g.mouseStatus = g.FALSE;
  // Remembered before the graphics mode opens, because the exits switch back to it.
  g.startVideoMode = static_cast<int16>(kit::GetVideoMode());
  PrintDiagnosticLine(options.commandLine);
  WaitSeconds(0.5);

  int speed = kit::MeasureSpeed();
  // A negative measurement becomes the top speed. After the limits, -1 and 40000 both give 32767
  // and 5 gives 16, so speed is never 0 here and the reveal wipes stay in use.
  if (speed < 0) speed = 32767;
  g.speed = static_cast<int16>(speed > 32767 ? 32767 : speed);
  ClampValue(g.speed, 16, 32767);

  InstallEventTraps();

  // Asks for 6 pages in all: 5 virtual and the 1 physical page the mode table lists.
  if (kit::TestVideoMode(kGraphicsMode, g.virtualPageCount + g.physicalPageCount) == 0) FailurePath();
  if (OpenVideoMode(g.videoMode) != g.TRUE) FailurePath();
  if (g.mouseButtonCount < 2) FailurePath();
  RestorePalette();
  if (ShowLogo() != g.TRUE) FailurePath();

  KeysOn(2, 14);
  HidePointer();
  kit::SetHiddenPage(1);
  kit::SetVisualPage(0);
  kit::SetActivePage(kit::GetVisualPage());
  kit::EraseActivePage();
  WaitMusicDone();
  WaitSeconds(0.5);

  kit::InstallTrap(kit::Trap::kMusic, [] { MusicRefill(); });
  kit::SetMusicTrapThreshold(8);
  // The first notes are queued by hand; from then on the music trap asks for more whenever the
  // queue runs low.
  MusicRefill();
  kit::TrapOn(kit::Trap::kMusic);
  ShowIntro();
  kit::PlayMusic("mf");
  // Off before the wait below, or the refills would keep adding notes to the music being waited
  // for.
  kit::TrapOff(kit::Trap::kMusic);
  WaitMusicDone();

  HidePointer();
  ShowLastWinner();
  HidePointer();
  SetStandardPlayArea();
  EnterPlayerName();
  // The opening runs below play as test 0, so timer ticks during them count against slot 0, not a
  // real test's score.
  g.currentTest = 0;
  HidePointer();
  // About one start in a thousand shows this.
  if (RandomFraction() < 0.001f) RunLightShow();

  HidePointer();
  RunVortexTest();
  HidePointer();
  RunFrontierTest();
  SetStandardPlayArea();
  g.runCount = 0;
  // Parsed after the opening runs, since it sets currentTest for the main loop: "=4*60" starts at
  // test 4 with a pass mark of 60.
  ParseCommandLine(options.commandLine);
  // Clears slots 1 to 10 only; slot 0 keeps what the opening left there.
  for (int i = 1; i <= 10; ++i) {
    g.testScores[i] = 0;
    g.bestScores[i] = 0;
  }
  MainLoop();
}

int RunProgram(const StartUpOptions& options) {
  try {
    StartUp(options);
  } catch (const kit::ProgramExit& exit) {
    return exit.status;
  } catch (const kit::RuntimeError& error) {
    return ErrorTrap(error.number(), error.what());
  } catch (const std::bad_alloc&) {
    return ErrorTrap(kit::kOutOfMemory, "out of memory");
  } catch (const std::exception& error) {
    return ErrorTrap(kit::kInternalError, std::string("unexpected failure: ") + error.what());
  } catch (...) {
    return ErrorTrap(kit::kInternalError, "unexpected failure of an unknown kind");
  }
  return kExitOrderly;
}

}  // namespace zorbles
