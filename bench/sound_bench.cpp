// The cost of the speaker's sound: rendering the band-limited square in the blocks an audio
// device asks for. "core_percent" is the share of one core that 48 kHz in real time takes (the
// library prints it with a time suffix, as it does every inverted rate).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/music/music_synth.h"
#include "platform/music/music_timing.h"

namespace {

constexpr int kRate = 48000;
constexpr std::size_t kBlock = 256;
constexpr double kStep = static_cast<double>(kit::kTimerHz) / kRate;

// Keeps the synth fed with back-to-back entries of `units`, cycling through `frequencies`.
void RenderTimeline(benchmark::State& state, const std::vector<int>& frequencies, int units) {
  kit::SquareSynth synth(kRate, 0.25);
  std::vector<std::int16_t> block(kBlock);
  std::int64_t scheduledTo = 0, rendered = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const double start = static_cast<double>(rendered) * kStep;
    while (static_cast<double>(scheduledTo) < start + 2 * kBlock * kStep) {
      const std::int64_t length = kit::UnitsToCounts(units);
      synth.Add({{frequencies[next++ % frequencies.size()], units, true}, scheduledTo, scheduledTo, length});
      scheduledTo += length;
    }
    synth.Render(start, kStep, block);
    benchmark::DoNotOptimize(block.data());
    rendered += static_cast<std::int64_t>(kBlock);
  }
  state.SetItemsProcessed(rendered);
  state.counters["core_percent"] = benchmark::Counter(static_cast<double>(kBlock) / kRate / 100,
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

// One long tone: the cost of the edges alone, up to the highest pitch the notation has.
void BM_SquareTone(benchmark::State& state) { RenderTimeline(state, {static_cast<int>(state.range(0))}, 100000); }
BENCHMARK(BM_SquareTone)->Arg(262)->Arg(7902)->Arg(20000);

// The quickest tunes of the game: sixty-fourths at tempo 255, a new pitch every 5 units.
void BM_SquareChromaticRun(benchmark::State& state) {
  RenderTimeline(state, {523, 554, 587, 659, 699, 740, 784, 831, 880, 988}, 5);
}
BENCHMARK(BM_SquareChromaticRun);

// The torpedo's tones with silence between: the speaker switching on and off every 2 units.
void BM_SquareOnAndOff(benchmark::State& state) { RenderTimeline(state, {150, 0}, 2); }
BENCHMARK(BM_SquareOnAndOff);

}  // namespace
