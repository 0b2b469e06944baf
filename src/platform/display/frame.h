#pragma once
// What the player sees: the visual page through the colour registers, panned, with the pointer.
#include <cstdint>

#include "platform/kit/kit_state.h"

namespace kit {

// 320 x 200 pixels of 0xAARRGGBB.
void RenderFrame(const KitState& kit, bool withPointer, int pointerX, int pointerY, std::uint32_t* out);
// Only `area` of such a frame, exactly as RenderFrame draws it there; the rest of `out` stays.
void RenderFrameArea(const KitState& kit, bool withPointer, int pointerX, int pointerY, std::uint32_t* out,
                     Rect area);
// The pixels the pointer covers with its hot spot at (x, y), clipped to the screen; false when
// none are on it.
bool PointerBox(const KitState& kit, int x, int y, Rect& box);
// 320 x 200 pixels of r, g, b bytes, without the pointer (snapshots).
void RenderRgb(const KitState& kit, std::uint8_t* out);
// The same with the pointer where it stands, if it is shown: the frame as the player sees it.
void RenderRgbAsSeen(const KitState& kit, int pointerX, int pointerY, std::uint8_t* out);

}  // namespace kit
