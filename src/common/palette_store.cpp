/*
 * Moves paletteSize colour registers, counted from register 0, between the kit and savedPalette.
 * RestorePalette writes whatever was stored last, so save first.
 */
#include "common/palette_store.h"

#include <array>
#include <cstdint>

#include "common/game_state.h"
#include "platform/kit/kit.h"

namespace zorbles {

void SavePalette() {
  std::array<std::uint8_t, 768> work{};
  kit::ReadPalette(0, G().paletteSize, work.data());
  G().savedPalette = work;
}

void RestorePalette() {
  const std::array<std::uint8_t, 768> work = G().savedPalette;
  kit::WritePalette(0, G().paletteSize, work.data());
}

}  // namespace zorbles
