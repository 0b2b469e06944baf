// The cost of the statement boundary, and how far the headless clock runs ahead of real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/kit/clock.h"
#include "platform/display/frame.h"
#include "platform/display/frame_changes.h"
#include "platform/display/frame_scale.h"
#include "platform/kit/kit_state.h"
#include "platform/headless/headless_host.h"
#include "platform/kit/kit.h"
#include "platform/kit/platform.h"

namespace {

void BM_StatementBoundary(benchmark::State& state) {
  kit::headless::HeadlessHost host({});
  kit::Platform::Get().Reset();
  kit::Platform::Get().Attach(&host, nullptr);
  for (auto _ : state) kit::Boundary();
  kit::Platform::Get().Reset();
}
BENCHMARK(BM_StatementBoundary);

// Virtual seconds waited per real second: the counter "speedup".
void BM_HeadlessWait(benchmark::State& state) {
  kit::headless::HeadlessOptions options;
  options.start = kit::CalendarStart{2026, 1, 1, 0};  // hours from midnight, whatever the count of runs
  kit::headless::HeadlessHost host(std::move(options));
  kit::Platform::Get().Reset();
  kit::Platform::Get().Attach(&host, nullptr);
  double waited = 0;
  const auto real = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const double start = kit::SecondsSinceMidnight();
    while (std::fabs(kit::SecondsSinceMidnight() - start) < 10.0) {
    }
    waited += 10.0;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - real).count();
  state.counters["speedup"] = waited / seconds;
  kit::Platform::Get().Reset();
}
BENCHMARK(BM_HeadlessWait)->Unit(benchmark::kMillisecond);

// The desktop host's work for one presented frame: page to RGBA through the palette, with the pointer.
void BM_RenderFrame(benchmark::State& state) {
  kit::KitState kit;
  kit.pages[0] = std::make_unique<kit::Page>();
  for (int i = 0; i < kit::kPageBytes; ++i) (*kit.pages[0])[i] = static_cast<std::uint8_t>(i * 7);
  for (int i = 0; i < 768; ++i) kit.palette[i] = static_cast<std::uint8_t>(i % 64);
  kit.pointer.masks.fill(0xF0F0);
  std::vector<std::uint32_t> out(kit::kPageBytes);
  for (auto _ : state) {
    kit::RenderFrame(kit, true, 160, 100, out.data());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RenderFrame);

// The surface presenter's work for one frame at the default scale: 320 x 200 to a 4:3 1280 x 960.
void BM_ScaleFrame4To3(benchmark::State& state) {
  std::vector<std::uint32_t> frame(kit::kPageBytes);
  for (int i = 0; i < kit::kPageBytes; ++i) frame[i] = 0xFF000000u | (static_cast<std::uint32_t>(i) * 40503u & 0xFFFFFFu);
  std::vector<std::uint32_t> out(1280 * 960);
  kit::FrameScaler scaler;
  for (auto _ : state) {
    scaler.Scale(frame.data(), {1280, 960}, out.data(), 1280);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ScaleFrame4To3)->Unit(benchmark::kMicrosecond);

// The surface presenter's work when the pointer moved over a still picture: finding the changed
// rows and columns, then scaling only those into the 1280 x 960 window.
void BM_PresentPointerMove(benchmark::State& state) {
  std::vector<std::uint32_t> before(kit::kPageBytes);
  for (int i = 0; i < kit::kPageBytes; ++i) before[i] = 0xFF000000u | (static_cast<std::uint32_t>(i) * 40503u & 0xFFFFFFu);
  std::vector<std::uint32_t> after = before;
  for (int y = 100; y < 119; ++y)
    for (int x = 150; x < 169; ++x) after[y * kit::kScreenW + x] ^= 0xFFFFFFu;  // old and new pointer boxes
  std::vector<std::uint32_t> out(1280 * 960);
  kit::FrameScaler scaler;
  scaler.Scale(before.data(), {1280, 960}, out.data(), 1280);
  for (auto _ : state) {
    for (const kit::Rect& part : kit::ChangedAreas(before.data(), after.data()))
      benchmark::DoNotOptimize(scaler.ScalePart(after.data(), {1280, 960}, out.data(), 1280, part));
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PresentPointerMove)->Unit(benchmark::kMicrosecond);

}  // namespace
