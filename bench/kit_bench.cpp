// The cost of the kit's page-sized operations, with a plain memcpy of a page as the yardstick.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"

namespace kit {
namespace {

// The pages are made after the reset, so they belong to the state being measured. No host is
// attached.
void FreshKit() {
  Platform::Get().Reset();
  Kit().pages[0] = std::make_unique<Page>();
  Kit().pages[1] = std::make_unique<Page>();
}

void BM_CopyPage(benchmark::State& state) {
  FreshKit();
  for (auto _ : state) {
    CopyPage(1, 0);
    // Makes the compiler treat memory as read, so that it cannot drop stores nobody looks at.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_CopyPage);

void BM_MemcpyPage(benchmark::State& state) {
  FreshKit();
  for (auto _ : state) {
    // Page 1 goes onto page 0 without passing through the kit's own copying.
    std::memcpy(Kit().pages[0]->data(), Kit().pages[1]->data(), kPageBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_MemcpyPage);

void BM_FillRectFullScreen(benchmark::State& state) {
  FreshKit();
  int colour = 0;
  for (auto _ : state) {
    SetColor(++colour);
    // Both columns come first, then both rows, ends included: 320 x 200 is 64,000 pixels.
    FillRect(0, 319, 0, 199);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_FillRectFullScreen);

// Alternating colours so every fill covers the whole screen again.
void BM_FloodFillFullScreen(benchmark::State& state) {
  FreshKit();
  int colour = 0;
  for (auto _ : state) {
    SetColor(++colour);
    FloodFill(160, 100);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_FloodFillFullScreen);

void BM_DrawCircle80(benchmark::State& state) {
  FreshKit();
  // Set once, because DrawCircle takes only a radius. Around this centre a radius of 80 stays
  // within columns 80 to 240 and rows 20 to 180.
  MoveTo(160, 100);
  for (auto _ : state) {
    DrawCircle(80);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawCircle80);

void BM_DrawText40(benchmark::State& state) {
  FreshKit();
  const std::string line(40, 'W');
  for (auto _ : state) {
    // Set in each pass so that every line starts at the same cell; its cost is part of the figure.
    SetTextCell(12, 0);
    DrawText(line, 40);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_DrawText40);

}  // namespace
}  // namespace kit
