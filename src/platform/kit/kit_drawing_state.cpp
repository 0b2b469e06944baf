// Taking and putting back the drawing state and whole pages, for screens that open between any
// two statements and must leave the interrupted drawing as they found it.
#include <cstring>

#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"

namespace kit {

static_assert(kPageImageBytes == kPageBytes);

DrawingState GetDrawingState() {
  Boundary();
  const KitState& k = Kit();
  return {k.activePage, k.colour, k.cursorX, k.cursorY, k.clip.minX, k.clip.maxX, k.clip.minY, k.clip.maxY,
          k.textRow,    k.textColumn};
}

void SetDrawingState(const DrawingState& state) {
  Boundary();
  KitState& k = Kit();
  if (state.activePage >= 0 && state.activePage <= kMaxPage) k.activePage = state.activePage;
  k.colour = state.colour & 0xFF;
  k.cursorX = state.cursorX;
  k.cursorY = state.cursorY;
  k.clip = Rect{state.clipMinX, state.clipMaxX, state.clipMinY, state.clipMaxY};
  k.textRow = state.textRow;
  k.textColumn = state.textColumn;
}

void ReadPageImage(int page, std::uint8_t* buffer) {
  Boundary();
  if (const Page* from = Kit().PageAt(page))
    std::memcpy(buffer, from->data(), kPageBytes);
  else
    std::memset(buffer, 0, kPageBytes);
}

void WritePageImage(int page, const std::uint8_t* buffer) {
  Boundary();
  KitState& k = Kit();
  if (Page* to = k.PageAt(page)) {
    std::memcpy(to->data(), buffer, kPageBytes);
    k.Drew(page);
  }
}

}  // namespace kit
