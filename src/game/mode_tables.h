#pragma once
// What each video mode 0..23 offers: colours, palette registers, physical pages, virtual pages.
#include <array>
#include <cstdint>

namespace zorbles {

struct ModeInfo {
  std::int16_t colours, paletteRegisters, physicalPages, virtualPagesAllowed;
};

ModeInfo ModeInfoFor(int mode);

// Copies the entries of videoMode into the shared state; a mode without virtual pages while
// virtualPageCount > 0 ends in the hardware notice.
void LookUpModeInfo();

}  // namespace zorbles
