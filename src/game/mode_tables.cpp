/*
 * Describes the video modes in four parallel tables indexed by mode number, and copies the current
 * mode's row into the shared state. Set videoMode, virtualPageCount and TRUE before calling
 * LookUpModeInfo; it may leave the program instead of returning.
 */
#include "game/mode_tables.h"

#include "common/game_state.h"
#include "game/exits.h"

namespace zorbles {
namespace {

// All four tables must keep the same 24 positions. Mode 19 reads 256 colours, 256 registers, 1
// physical page and -1, virtual pages allowed.
constexpr std::array<std::int16_t, 24> kColours = {16, 16, 16, 16, 4, 4, 2, 1, 0, 16, 0, 1,
                                                   1,  16, 16, 1,  16, 2, 16, 256, 256, 256, 256, 256};
constexpr std::array<std::int16_t, 24> kPaletteRegisters = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                            0, 0, 0, 0, 0, 0, 0, 256, 256, 256, 256, 256};
constexpr std::array<std::int16_t, 24> kPhysicalPages = {8, 8, 4, 4, 1, 1, 1, 1, 0, 1, 0, 2,
                                                         2, 8, 4, 2, 2, 1, 1, 1, 4, 2, 3, 1};
constexpr std::array<std::int16_t, 24> kVirtualPagesAllowed = {0, 0, 0,  0, -1, -1, -1, -1, 0, -1, 0, -1,
                                                               -1, 0, 0, 0, 0,  0,  0,  -1, 0, 0,  0, 0};

}  // namespace

ModeInfo ModeInfoFor(int mode) {
  // A start-up mode outside the tables is described as the colour text mode.
  if (mode < 0 || mode > 23) mode = 3;
  return {kColours[mode], kPaletteRegisters[mode], kPhysicalPages[mode], kVirtualPagesAllowed[mode]};
}

void LookUpModeInfo() {
  GameState& g = G();
  const ModeInfo info = ModeInfoFor(g.videoMode);
  g.colourCount = info.colours;
  g.paletteSize = info.paletteRegisters;
  g.physicalPageCount = info.physicalPages;
  // The table holds -1 for yes, the value start-up gives TRUE.
  if (g.virtualPageCount > 0 && info.virtualPagesAllowed != g.TRUE) {
    ShowHardwareNotice();
    ExitProgram(kExitHardware);
  }
}

}  // namespace zorbles
