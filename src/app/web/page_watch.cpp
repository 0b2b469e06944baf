/*
 * Fetches a recorded journal, runs the game on it in the page and reports how the replay ended.
 * The journal takes the place of the player's options: its header supplies the seed and command
 * line, and its reader becomes the host. What cannot be played is refused before a host is
 * attached.
 */
#include "app/web/page_watch.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/run_line.h"
#include "game/startup.h"
#include "platform/journal/journal_reader.h"
#include "platform/journal/replay_host.h"
#include "platform/kit/platform.h"
#include "platform/kit/text_screen.h"
#include "platform/web/web_fetch.h"
#include "platform/web/web_page.h"
#include "platform/web/web_watch_host.h"

namespace zorbles::app {
namespace {

constexpr int kExitBadOption = 2;
// As the window's --watch takes: a 30-minute session is a megabyte or two.
constexpr std::size_t kMaxJournalBytes = std::size_t{64} << 20;

// Returns the exit status so that a caller can show the message and leave in one statement.
int Refuse(const std::string& message) {
  kit::ShowOptionError("zorbles: " + message, "");
  return kExitBadOption;
}

}  // namespace

int WatchInPage(const Options& options) {
  // Refused rather than ignored, since the journal's own values would replace them.
  if (options.seed || !options.commandLine.empty())
    return Refuse("--watch takes the seed and the game's switches from its journal; it goes with --speed and "
                  "--trace only");
  kit::Fetched fetched = kit::FetchFromSite(options.watch, kMaxJournalBytes);
  if (!fetched.problem.empty())
    return Refuse("cannot fetch the journal " + options.watch + ": " + fetched.problem);
  kit::journal::Reader reader(std::move(fetched.bytes));
  if (!reader.problem().empty())
    return Refuse("the journal " + options.watch + " cannot be played: " + reader.problem());
  // Both are copied out now because the reader is moved into the replay host below.
  const auto seed = reader.header().seed;
  const std::string commandLine = reader.header().commandLine;

  std::unique_ptr<kit::Host> host =
      kit::MakeWebWatchHost(kit::journal::MakeReplayHost(std::move(reader)), options.watchSpeed);
  kit::Platform::TraceSink trace;  // to the page's console, as for a game
  if (!options.trace.empty())
    trace = [](std::string_view line) { std::fwrite(line.data(), 1, line.size(), stderr); };
  kit::Platform::Get().Attach(host.get(), std::move(trace));
  // Comes after Attach, which installs the sink this line goes to.
  TraceRunLine(seed, *host);
  int status = zorbles::RunProgram({commandLine, seed});
  kit::TextRestoreTerminal();
  kit::Platform::Get().Attach(nullptr, nullptr);
  // Has to come before the replay's result is read below, and after the platform has let go of the
  // host.
  host.reset();  // the replay says here whether the program ended where its journal did
  const kit::journal::ReplayStop& stop = kit::journal::LastReplayStop();
  // A journal that just stops early is no failure: the program's own status stands and only the
  // closing message differs.
  if (kit::journal::ReplayWentOutOfStep() && !stop.cutShort) {
    status = kit::journal::kExitOutOfStep;
    // The cast drops the fraction: 12.9 seconds are shown as 12.
    kit::ShowWatchOver("The replay stopped " + std::to_string(static_cast<int>(stop.seconds)) +
                       " s into the session: " + stop.message + ".");
  } else {
    kit::ShowWatchOver(stop.cutShort ? "The journal ends here: its session went on."
                                     : "The end of the recorded run.");
  }
  return status;
}

}  // namespace zorbles::app
