// zorbles: Space Zorble Skill Test.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/data_folder.h"
#include "app/hall_client_session.h"
#include "app/hall_daily.h"
#include "app/host_setup.h"
#include "app/options.h"
#include "app/run_line.h"
#include "platform/files/files.h"
#include "platform/journal/replay_host.h"
#include "platform/kit/platform.h"
#include "platform/kit/text_screen.h"
#include "game/startup.h"

namespace {

// Status 2: the run did not start because of its options; 1: output it was asked for was lost.
constexpr int kExitBadOption = 2;
constexpr int kExitOutputLost = 1;

int Run(int argc, char** argv) {
  using namespace zorbles::app;
  Options options;
  std::unique_ptr<kit::Host> host;
  std::unique_ptr<HallSession> hall;  // goes before the host, however the run ends
  std::unique_ptr<kit::OutputFile> traceFile;
  try {
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    }
    if (options.version) {
      std::printf("zorbles %s\n", ZORBLES_VERSION);
      return 0;
    }
    EnterChosenFolder(options);
    RemoveAbandonedWrites();
    if (options.daily) options.seed = FetchDailyChallenge(options.hall).seed;
    if (!options.hall.empty()) hall = std::make_unique<HallSession>(options);
    host = MakeHost(options);
    if (!options.trace.empty()) traceFile = std::make_unique<kit::OutputFile>(options.trace, "trace");
  } catch (const OptionError& error) {
    std::fprintf(stderr, "zorbles: %s\n", error.message.c_str());
    return kExitBadOption;
  } catch (const kit::FileError& error) {
    std::fprintf(stderr, "zorbles: %s\n", error.what());
    return kExitBadOption;
  }
  kit::Platform::TraceSink trace;
  if (traceFile) trace = [&traceFile](std::string_view line) { traceFile->Write(line); };
  kit::Platform::Get().Attach(host.get(), std::move(trace));
  TraceRunLine(options.seed, *host);
  if (hall) hall->Start();
  int status = zorbles::RunProgram({options.commandLine, options.seed});
  kit::TextRestoreTerminal();
  kit::Platform::Get().Attach(nullptr, nullptr);
  // The hall's thread reads and writes through the files room, whose tap the recording host holds:
  // it ends before the host goes.
  hall.reset();
  host.reset();  // a sound capture and a journal are finished here
  traceFile.reset();
  if (status == 0 && kit::OutputWasLost()) status = kExitOutputLost;
  if (kit::journal::ReplayWentOutOfStep()) status = kit::journal::kExitOutOfStep;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // The game turns its own failures into the error line; this is for one while starting or leaving.
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zorbles: unexpected failure: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "zorbles: unexpected failure of an unknown kind\n");
  }
  kit::TextRestoreTerminal();
  return 1;
}
