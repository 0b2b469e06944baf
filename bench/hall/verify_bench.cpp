// What a verification costs the hall: a six-run series the computer played, replayed in a child
// process under the limits. The counters: verifications a second on one core, and virtual seconds
// of the session replayed per wall second. The program is its own child, as zorbles-hall is.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "hall/verify/verification.h"
#include "hall/verify/verify_command.h"
#include "platform/files/files.h"
#include "platform/journal/journal_reader.h"

namespace {

namespace fs = std::filesystem;

struct Series {
  fs::path folder;
  std::string journal;
  double seconds = 0;  // of the session
};

// Recorded once by the game itself, headless, in a folder of the build's pictures.
const Series& RecordedSeries() {
  static const Series series = [] {
    Series s;
    s.folder = fs::temp_directory_path() / ("zorbles-verify-bench-" + std::to_string(::getpid()));
    fs::remove_all(s.folder);
    fs::copy(ZORBLES_RUN_FOLDER_FOR_BENCH, s.folder, fs::copy_options::recursive);
    fs::remove(s.folder / "ZORBLES.hi");
    const std::string command = "cd '" + s.folder.string() + "' && '" ZORBLES_GAME_FOR_BENCH +
                                "' --headless --autoplay --autoplay-runs 6 --seed 1 --record series.zj >/dev/null";
    if (std::system(command.c_str()) != 0) std::abort();
    s.journal = kit::ReadWholeFile((s.folder / "series.zj").string(), 64 << 20).bytes;
    const kit::journal::Reader reader(s.journal);
    s.seconds = static_cast<double>(reader.endMicros() - reader.header().startMicros) / 1e6;
    return s;
  }();
  return series;
}

void BM_VerifySixRunSeries(benchmark::State& state) {
  const Series& series = RecordedSeries();
  zorbles::hall::VerifySetup setup;
  setup.pictures = series.folder;
  setup.program = fs::read_symlink("/proc/self/exe");
  for (auto _ : state) {
    const zorbles::hall::Verdict verdict = zorbles::hall::VerifySubmission(series.journal, setup);
    if (!verdict.accepted || verdict.entries.empty()) state.SkipWithError(verdict.reason.c_str());
  }
  state.counters["verifications_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["virtual_s_per_s"] =
      benchmark::Counter(series.seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["session_s"] = series.seconds;
  state.counters["journal_bytes"] = static_cast<double>(series.journal.size());
}
// The work is the child's: wall time, one verification at a time, so one core.
BENCHMARK(BM_VerifySixRunSeries)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace

int main(int argc, char** argv) {
  if (zorbles::hall::IsVerifyCommand(argc, argv)) return zorbles::hall::RunVerifyCommand(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(RecordedSeries().folder, ignored);
  return 0;
}
