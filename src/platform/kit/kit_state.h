#pragma once
// The kit's memory: pages, drawing state, colour registers and the pointer.
// Internal to the platform; the game reaches it only through the operations of kit.h.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/kit/era_speed.h"
#include "platform/kit/page.h"

namespace kit {

struct PointerShape {
  std::array<std::uint16_t, 32> masks{};  // 16 screen-mask rows, then 16 pointer-mask rows
  int hotX = 0, hotY = 0;
};

// The arrow a mouse driver shows after its reset: white with a black outline, the hot spot at its tip.
PointerShape StandardArrow();

struct KitState {
  int videoMode = 3;
  std::array<std::unique_ptr<Page>, kMaxPage + 1> pages;
  int virtualPagesAllocated = 0;
  int activePage = 0, visualPage = 0, hiddenPage = 0;

  int colour = 15;
  Rect clip = kFullPage;
  int cursorX = 0, cursorY = 0;
  int boxRows = 1, boxColumns = 1;
  int textRow = 0, textColumn = 0;

  Palette palette{};
  int panX = 0, panY = 0;

  PointerShape pointer;
  bool pointerVisible = false;

  // Bumped whenever what the player sees may have changed.
  std::uint64_t displayVersion = 0;
  // Bumped with it unless only the pointer moved: then a host redraws just the pointer's boxes.
  std::uint64_t pictureVersion = 0;
  // Platform time, in nanoseconds, until which the screen writes and polls charged so far keep the
  // era's machine busy.
  std::int64_t busyUntilNanos = 0;
  // The cost of the polls since the last one that followed other calls: a long run is a wait.
  std::int64_t emptyPollNanos = 0;

  Page* PageAt(int page) { return page >= 0 && page <= kMaxPage ? pages[page].get() : nullptr; }
  Page* Active() { return PageAt(activePage); }
  // Drawing code calls this after writing to a page: `bytes` for a block, 0 for an outline or text.
  void Drew(int page, std::int64_t bytes = 0) {
    if (page != visualPage) return;
    DisplayChanged();
    ChargeScreenWrite(bytes);
  }
  void DisplayChanged() {
    ++displayVersion;
    ++pictureVersion;
  }
  void PointerMoved() { ++displayVersion; }
};

KitState& Kit();

}  // namespace kit
