#pragma once
// One saved copy of all colour registers, kept in the shared state.

namespace zorbles {

void SavePalette();
void RestorePalette();

}  // namespace zorbles
