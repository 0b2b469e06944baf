/*
 * Manages the video mode, the 64 page slots, the active, visual and hidden page numbers, and
 * panning, all kept in KitState. Page 0 exists only through SetVideoMode, while pages 1 to 63 are
 * allocated and freed one by one within the host's memory budget. Page numbers may name empty
 * slots, so code that draws or copies checks the page pointer first. Changes to page contents are
 * reported through Drew, which ignores pages other than the visual one.
 */
#include <algorithm>
#include <cstring>

#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"

namespace kit {
namespace {

constexpr int kGraphicsMode = 19;
constexpr std::int64_t kVirtualPageCost = 64016;

bool IsTextMode(int mode) { return (mode >= 0 && mode <= 3) || mode == 7; }

// The first sixteen registers hold the standard colours and the next sixteen a grey ramp,
// as a VGA has them after a mode set; the rest start black.
void LoadDefaultPalette(Palette& palette) {
  static constexpr std::uint8_t kStandard[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
      {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  palette.fill(0);
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) palette[i * 3 + c] = kStandard[i][c];
  // Integer steps from black to full white: i = 1 gives 4, i = 8 gives 33 and i = 15 gives 63.
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) palette[(16 + i) * 3 + c] = static_cast<std::uint8_t>(i * 63 / 15);
}

}  // namespace

int SetVideoMode(int mode) {
  Boundary();
  KitState& k = Kit();
  // A negative mode is a pure query, and asking for the current mode again does not clear the
  // page.
  if (mode < 0 || mode == k.videoMode) return k.videoMode;
  Platform& p = Platform::Get();
  if (mode == kGraphicsMode) {
    // This test comes before any state is changed, so a display that fails to open leaves the old
    // mode intact.
    if (!p.attached() || !p.host().OpenDisplay()) return k.videoMode;
    k.pages[0] = std::make_unique<Page>();
    k.pages[0]->fill(0);
    LoadDefaultPalette(k.palette);
    k.activePage = k.visualPage = k.hiddenPage = 0;
    k.panX = k.panY = 0;
    k.clip = kFullPage;
    k.cursorX = k.cursorY = 0;
    k.videoMode = mode;
  } else if (IsTextMode(mode)) {
    if (k.videoMode == kGraphicsMode && p.attached()) p.host().CloseDisplay();
    k.pages[0].reset();
    k.videoMode = mode;
  }
  k.DisplayChanged();
  return k.videoMode;
}

int GetVideoMode() {
  Boundary();
  return Kit().videoMode;
}

int TestVideoMode(int mode, int pages) {
  Boundary();
  if (IsTextMode(mode)) return 1;
  // The count includes page 0, so up to 64 pages pass; the memory budget is not consulted here.
  if (mode != kGraphicsMode || pages < 1 || pages > kMaxPage + 1) return 0;
  Platform& p = Platform::Get();
  return p.attached() && p.host().DisplayAvailable() ? 1 : 0;
}

void SetActivePage(int page) {
  Boundary();
  // The page need not be allocated: Active() then returns null and drawing calls leave every page
  // alone.
  if (page >= 0 && page <= kMaxPage) Kit().activePage = page;
}

void SetVisualPage(int page) {
  Boundary();
  if (page >= 0 && page <= kMaxPage && page != Kit().visualPage) {
    Kit().visualPage = page;
    Kit().DisplayChanged();
  }
}

void SetHiddenPage(int page) {
  Boundary();
  if (page >= 0 && page <= kMaxPage) Kit().hiddenPage = page;
}

int GetActivePage() {
  Boundary();
  return Kit().activePage;
}

int GetVisualPage() {
  Boundary();
  return Kit().visualPage;
}

int GetHiddenPage() {
  Boundary();
  return Kit().hiddenPage;
}

int AllocVirtualPage(int page) {
  Boundary();
  if (page < 1 || page > kMaxPage) return 1;
  KitState& k = Kit();
  if (!k.pages[page]) {
    Platform& p = Platform::Get();
    const std::int64_t budget = p.attached() ? p.host().PageMemory() : 0;
    // The new page is counted before comparing: a budget of 128032 admits two pages, and a third
    // gets 8.
    if ((k.virtualPagesAllocated + 1) * kVirtualPageCost > budget) return 8;
    k.pages[page] = std::make_unique<Page>();
    ++k.virtualPagesAllocated;
  }
  // A page that already exists is only cleared, without being charged again.
  k.pages[page]->fill(0);
  k.Drew(page, kPageBytes);
  return 0;
}

int FreeVirtualPage(int page) {
  Boundary();
  if (page < 1 || page > kMaxPage) return 1;
  KitState& k = Kit();
  if (k.pages[page]) {
    k.pages[page].reset();
    --k.virtualPagesAllocated;
    k.Drew(page);
  }
  return 0;
}

void EraseActivePage() {
  Boundary();
  KitState& k = Kit();
  if (Page* page = k.Active()) {
    page->fill(0);
    k.Drew(k.activePage, kPageBytes);
  }
}

void CopyPage(int source, int target) {
  Boundary();
  KitState& k = Kit();
  Page* from = k.PageAt(source);
  Page* to = k.PageAt(target);
  // Besides saving work, skipping a page copied onto itself keeps memcpy from being given
  // overlapping ranges.
  if (!from || !to || from == to) return;
  std::memcpy(to->data(), from->data(), kPageBytes);
  k.Drew(target, kPageBytes);
}

void PanScreen(int x, int y) {
  Boundary();
  KitState& k = Kit();
  x = std::clamp(x, 0, kScreenW - 1);
  // Rounds down to a multiple of 4 after clamping, so 7 becomes 4 and 319 becomes 316.
  k.panX = x - x % 4;
  k.panY = std::clamp(y, 0, kScreenH - 1);
  k.DisplayChanged();
}

void ResetScreen() {
  Boundary();
  KitState& k = Kit();
  Platform& p = Platform::Get();
  if (k.videoMode == kGraphicsMode && p.attached()) p.host().CloseDisplay();
  k.pages[0].reset();
  k.pointerVisible = false;
  k.DisplayChanged();
}

}  // namespace kit
