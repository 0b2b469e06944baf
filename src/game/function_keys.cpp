/*
 * Holds the handlers behind the function keys and the timer, and installs them. They can interrupt
 * the game between statements, so the picture screens save and restore what they disturb, while
 * the toggles and the tick work on shared flags and scores. InstallEventTraps needs TRUE and FALSE
 * to be set already.
 */
#include "game/function_keys.h"

#include <array>
#include <cstdint>

#include "common/game_state.h"
#include "common/input.h"
#include "platform/kit/events.h"
#include "platform/kit/kit.h"
#include "platform/music/sound.h"
#include "shell/pictures.h"
#include "game/top_bar.h"

namespace zorbles {
namespace {

// Chooses between the two tick notes; it flips on silent ticks too.
bool tickPhase = false;

// The picture screens open between any two statements, so they put back everything the
// interrupted code may rely on: page 0, the colours and the drawing state.
void ShowPictureScreen(const char* picture, int savePage) {
  GameState& g = G();
  const kit::DrawingState drawing = kit::GetDrawingState();
  // With the top bar and key traps off, a click or function key during the picture ends the wait
  // instead of starting another action.
  g.topBarActive = g.FALSE;
  KeysOff(1, 14);
  kit::MouseVisible(0);
  kit::CopyPage(0, savePage);
  std::array<std::uint8_t, 768> palette{};
  kit::ReadPalette(0, g.paletteSize, palette.data());

  kit::SetActivePage(0);
  kit::EraseActivePage();
  kit::SetVisualPage(0);
  kit::MoveTo(0, 0);
  kit::ShowPcx(picture, 0);
  WaitClickOrKey(600);

  kit::CopyPage(savePage, 0);
  kit::WritePalette(0, g.paletteSize, palette.data());
  // This function never changes cursorShown, so the flag still tells whether the interrupted code
  // had the pointer on.
  if (g.cursorShown != g.FALSE) kit::MouseVisible(1);
  KeysOn(1, 14);
  g.topBarActive = g.TRUE;
  kit::SetDrawingState(drawing);
}

// Bitwise on purpose: ~0 is -1 and ~(-1) is 0, exactly TRUE and FALSE. A logical not would give 1,
// which equals neither flag.
int16 Not(int16 flag) { return static_cast<int16>(~flag); }

}  // namespace

void ShowHelpScreen() { ShowPictureScreen("pemqh.pcx", 5); }

void ShowHowToScreen() { ShowPictureScreen("how2.pcx", 4); }

void ToggleSound() {
  GameState& g = G();
  g.soundOn = Not(g.soundOn);
  Beep(1000, 0.1);
}

void ToggleReadout() {
  GameState& g = G();
  g.mouseReadoutOn = Not(g.mouseReadoutOn);
}

void TimerTick() {
  GameState& g = G();
  int16& score = g.testScores[g.currentTest];
  score = static_cast<int16>(score - 1);
  if (score < 0) score = 0;
  tickPhase = !tickPhase;
  if (g.soundOn == g.FALSE) return;
  // Tempo, length and octave are set again on each tick, because the tune at 50 and the higher
  // octave below 16 leave other settings behind.
  kit::PlayMusic("mbmlt200l8o2");
  if (score == 50) {
    kit::PlayMusic("t255l64o3bag#gfedc#c");
    return;
  }
  if (score < 16) kit::PlayMusic("o3");
  kit::PlayMusic(tickPhase ? "g" : "c");
}

void InstallEventTraps() {
  GameState& g = G();
  kit::InstallTrap(kit::KeyTrap(1), [] { ShowHelpScreen(); });
  kit::InstallTrap(kit::KeyTrap(2), [] {});
  kit::InstallTrap(kit::KeyTrap(5), [] { ShowHowToScreen(); });
  kit::InstallTrap(kit::KeyTrap(7), [] { QuitProgram(); });
  kit::InstallTrap(kit::KeyTrap(9), [] { ToggleReadout(); });
  g.mouseReadoutOn = g.FALSE;
  kit::InstallTrap(kit::KeyTrap(10), [] { ToggleSound(); });
  g.soundOn = g.TRUE;
  kit::TrapOn(kit::KeyTrap(2));
  kit::TrapOff(kit::Trap::kTimer);
  kit::InstallTrap(kit::Trap::kTimer, [] { TimerTick(); });
}

}  // namespace zorbles
