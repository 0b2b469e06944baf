#pragma once
// The three mouse pointer shapes and the routines that show and hide the pointer.
#include <array>
#include <cstdint>

namespace zorbles {

struct PointerDefinition {
  std::array<std::uint16_t, 32> masks;  // 16 screen-mask rows, then 16 pointer-mask rows
  int hotX, hotY;
};

// Shapes 1 (arrow), 2 (solid cross) and 3 (cross outline with centre dot).
const PointerDefinition& PointerShape(int shape);

void SetPointerShape(int shape);
void ShowPointer();
void HidePointer();
std::int16_t PointerOutsidePlay(int x, int y);

}  // namespace zorbles
