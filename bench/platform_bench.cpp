// The cost of the statement boundary, and how far the headless clock runs ahead of real time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/clock.h"
#include "platform/headless/headless_host.h"
#include "platform/kit.h"
#include "platform/platform.h"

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
  kit::headless::HeadlessHost host({});
  kit::Platform::Get().Reset();
  kit::Platform::Get().Attach(&host, nullptr);
  double waited = 0;
  const auto real = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const double start = kit::SecondsSinceMidnight();
    while (kit::SecondsSinceMidnight() - start < 10.0) {
    }
    waited += 10.0;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - real).count();
  state.counters["speedup"] = waited / seconds;
  kit::Platform::Get().Reset();
}
BENCHMARK(BM_HeadlessWait)->Unit(benchmark::kMillisecond);

}  // namespace
