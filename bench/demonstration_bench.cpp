// The demonstrations of tests 4 and 5 running unpaced on the virtual clock: the counter "fps" is
// frames per virtual second, the rate the era speed gives them.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "common/game_state.h"
#include "common/random.h"
#include "platform/headless/headless_host.h"
#include "platform/kit/kit.h"
#include "platform/kit/platform.h"
#include "skilltests/frontier_play.h"
#include "skilltests/vortex_play.h"

namespace {

using zorbles::G;

// Mode 19 with its pages, the demonstration's state, sound as the argument says.
class Demonstration {
 public:
  // The platform is reset before the new host is attached, and the game state is replaced whole,
  // so nothing set by an earlier benchmark carries over. The fixed seed repeats the same random
  // sequence.
  explicit Demonstration(bool sound) {
    kit::headless::HeadlessOptions options;
    options.start = kit::CalendarStart{2026, 1, 1, 3600LL * 1'000'000};
    host_ = std::make_unique<kit::headless::HeadlessHost>(std::move(options));
    kit::Platform::Get().Reset();
    kit::Platform::Get().Attach(host_.get(), nullptr);
    zorbles::GameState& g = G();
    g = zorbles::GameState{};
    // Set after the state is replaced, which would wipe it, and before the next line, which reads
    // it.
    g.TRUE = -1;
    g.soundOn = sound ? g.TRUE : g.FALSE;
    g.chancesPerTest = 100;
    kit::SetVideoMode(19);
    for (int page = 1; page <= 5; ++page) kit::AllocVirtualPage(page);
    kit::MouseInit();
    zorbles::SeedRandom(7);
  }
  // The body runs before host_ is destroyed, so the platform is reset while its host still exists.
  ~Demonstration() { kit::Platform::Get().Reset(); }
  double Seconds() const { return static_cast<double>(host_->NowMicros()) / 1e6; }

 private:
  std::unique_ptr<kit::headless::HeadlessHost> host_;
};

void StartCycle(zorbles::vortex::Play& play) {
  play.cycleOver = false;
  // Slot 1 is left out of the clearing, and Release is then called with 1.
  for (int i = 2; i <= zorbles::vortex::kSlots; ++i) play.pods[i].radius = 0;
  zorbles::vortex::Release(play, 1, zorbles::vortex::kBaseDecay);
}

void BM_VortexDemonstrationUnpaced(benchmark::State& state) {
  Demonstration demo(state.range(0) != 0);
  G().playArea = {0, 320, 0, 200};
  zorbles::vortex::Play play;
  play.steadyMode = false;
  StartCycle(play);
  // Read after the set-up, so its virtual time is not counted: 5000 frames in 100 virtual seconds
  // would give 50.
  const double start = demo.Seconds();
  std::int64_t frames = 0;
  for (auto _ : state) {
    zorbles::vortex::RunFrame(play);
    if (play.cycleOver) StartCycle(play);
    ++frames;
  }
  state.counters["fps"] = static_cast<double>(frames) / (demo.Seconds() - start);
}
BENCHMARK(BM_VortexDemonstrationUnpaced)->Arg(0)->Arg(1)->Iterations(5000);

void StartWave(zorbles::frontier::Play& play) {
  ++play.wave;
  // The nested draw favours small waves: with even draws, one pod comes up about 46% of the time
  // and five only 4%.
  play.n = zorbles::RandomBetween(1, zorbles::RandomBetween(1, 5));
  play.mirror = zorbles::RandomFraction() < 0.666f;
  zorbles::frontier::CreatePods(play);
}

void BM_FrontierDemonstrationUnpaced(benchmark::State& state) {
  Demonstration demo(state.range(0) != 0);
  G().playArea = {0, 319, 0, 199};
  zorbles::frontier::Play play;
  play.steadyMode = false;
  StartWave(play);
  const double start = demo.Seconds();
  std::int64_t frames = 0;
  for (auto _ : state) {
    zorbles::frontier::RunFrame(play);
    bool left = false;
    // Radius 0 still counts as present; the wave ends once all n radii are negative.
    for (int j = 1; j <= play.n; ++j) left = left || play.pods[j].radius >= 0;
    if (!left) StartWave(play);
    ++frames;
  }
  state.counters["fps"] = static_cast<double>(frames) / (demo.Seconds() - start);
}
BENCHMARK(BM_FrontierDemonstrationUnpaced)->Arg(0)->Arg(1)->Iterations(5000);

}  // namespace
