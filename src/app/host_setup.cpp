/*
 * The options are turned into one host, built from the inside out: a desktop or headless host,
 * then the computer player around it if asked for, then the recording around both. A watched or
 * replayed journal takes the place of that whole stack. Replaying also writes the journal's seed
 * and command line back into the options, so these must be read after MakeHost and not before.
 * Options that do not go together throw OptionError instead of being ignored.
 */
#include "app/host_setup.h"

#include <chrono>
#include <cstdio>
#include <sstream>

#include "autoplay/autoplay_host.h"
#include "platform/files/files.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/journal/recording_host.h"
#include "platform/journal/replay_host.h"
#include "shell/high_score_file.h"
#include "shell/player_file.h"
#ifdef ZORBLES_HAVE_DESKTOP
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/watch_host.h"
#endif

namespace zorbles::app {
namespace {

// Time enough for the farewell of a run its script ended through the quit box.
constexpr std::int64_t kCloseAfterScriptMicros = 60'000'000;

// Begins with the real date and time and replaces only the parts given, so --start-time alone
// keeps today's date.
kit::CalendarStart ParseStart(const Options& o) {
  kit::CalendarStart start = kit::headless::RealCalendarNow();
  if (!o.date.empty()) {
    unsigned month = 0, day = 0;
    int year = 0;
    char tail = 0;
    // The tail catches anything left after the year: "12-21-2026x" fills four fields, not three,
    // and is refused. The calendar check turns away 02-30, and the range turns away "12-21-26",
    // which reads as the year 26.
    if (std::sscanf(o.date.c_str(), "%2u-%2u-%4d%c", &month, &day, &year, &tail) != 3 ||
        !std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}}.ok() ||
        year < 1980 || year > 2099)
      throw OptionError{"--date needs MM-DD-YYYY (1980..2099), not '" + o.date + "'"};
    start.year = year;
    start.month = static_cast<int>(month);
    start.day = static_cast<int>(day);
  }
  if (!o.startTime.empty()) {
    int h = 0, m = 0, s = 0;
    char tail = 0;
    if (std::sscanf(o.startTime.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail) != 3 || h < 0 || h > 23 || m < 0 ||
        m > 59 || s < 0 || s > 59)
      throw OptionError{"--start-time needs HH:MM:SS, not '" + o.startTime + "'"};
    // 60LL makes the whole sum 64 bits wide. 23:59:59 is 86,399 seconds or 86,399,000,000
    // microseconds, far beyond 32 bits.
    start.microsSinceMidnight = ((h * 60LL + m) * 60 + s) * 1'000'000;
  }
  return start;
}

// Far more than any test needs, and little enough to parse at once.
constexpr std::size_t kMaxScriptBytes = 1 << 20;

// No file name means no events. Every fault in reading or parsing comes out as an OptionError, so
// callers have one kind of failure to handle.
std::vector<kit::headless::ScriptEvent> LoadScript(const std::string& file) {
  if (file.empty()) return {};
  const kit::FileRead read = kit::ReadWholeFile(file, kMaxScriptBytes);
  if (read.status != kit::ReadStatus::kOk) throw OptionError{"cannot read script " + file + ": " + read.reason};
  std::vector<kit::headless::ScriptEvent> events;
  try {
    std::istringstream in(read.bytes);
    events = kit::headless::ParseScript(in);
  } catch (const kit::headless::ScriptError& error) {
    // Gives file, line and message in the form "moves.txt:12: ...", which points the player at the
    // faulty line.
    throw OptionError{file + ":" + std::to_string(error.line) + ": " + error.message};
  }
  // A snapshot that could never be written is refused now rather than lost during the run.
  for (const kit::headless::ScriptEvent& event : events) {
    if (event.kind != kit::headless::ScriptEvent::Kind::kSnap) continue;
    if (const std::string problem = kit::ReplacingProblem(event.file); !problem.empty())
      throw OptionError{"cannot write snapshot " + event.file + ": " + problem};
  }
  return events;
}

// A 30-minute session takes well under 5 MB; this is room for days of play.
constexpr std::size_t kMaxJournalBytes = std::size_t{64} << 20;

// Serves both --replay and --watch; `option` is the name put in the message. The options refused
// here are those the journal answers itself, and --record is among them, so a replay is never
// recorded again.
std::unique_ptr<kit::Host> MakeReplayHost(Options& o, const std::string& path, const std::string& option) {
  if (!o.script.empty() || !o.record.empty() || o.seed || !o.startTime.empty() || !o.date.empty() ||
      !o.commandLine.empty())
    throw OptionError{option + " takes the seed, the clock, the input and the game's switches from its journal;"
                      " it goes with --trace and --wav only"};
  const kit::FileRead read = kit::ReadWholeFile(path, kMaxJournalBytes);
  if (read.status != kit::ReadStatus::kOk) throw OptionError{"cannot read journal " + path + ": " + read.reason};
  kit::journal::Reader reader(read.bytes);
  if (!reader.problem().empty()) throw OptionError{"journal " + path + ": " + reader.problem()};
  // The game has to start from the recorded seed and switches, or it would not repeat the session
  // the journal holds.
  o.seed = reader.header().seed;
  o.commandLine = reader.header().commandLine;
  return kit::journal::MakeReplayHost(std::move(reader), o.wav);
}

#ifdef ZORBLES_HAVE_DESKTOP
kit::DesktopOptions WindowOptions(const Options& o) {
  kit::DesktopOptions d;
  d.scale = o.scale;
  d.aspect = o.aspect;
  d.fullscreen = o.fullscreen;
  d.presentation = o.gpu ? kit::Presentation::kGpu : kit::Presentation::kSurface;
  // --mute wins over any --volume.
  d.volume = o.mute ? 0 : o.volume;
  return d;
}

#endif

// The replay answers the game; the window only shows and plays it.
std::unique_ptr<kit::Host> MakeWatchHost(Options& o) {
  // Only what is particular to watching is refused here; MakeReplayHost checks the rest under the
  // name --watch.
  if (!o.replay.empty() || !o.wav.empty() || o.headless || o.autoplay)
    throw OptionError{"--watch plays its journal in a window; it goes with neither --replay, --wav, --headless nor --autoplay"};
#ifdef ZORBLES_HAVE_DESKTOP
  std::unique_ptr<kit::Host> host =
      kit::MakeWatchHost(MakeReplayHost(o, o.watch, "--watch"), WindowOptions(o), o.watchSpeed);
  // A null host means that no window opened. It is turned into an error here, since watching has
  // nothing to fall back on.
  if (!host) throw OptionError{"--watch needs a window, and none opens here"};
  return host;
#else
  throw OptionError{"this build has no window to watch in"};
#endif
}

std::unique_ptr<kit::Host> MakePlayingHost(const Options& o) {
  if (o.headless) {
    kit::headless::HeadlessOptions h;
    h.start = ParseStart(o);
    h.script = LoadScript(o.script);
    h.mouseButtons = o.mouseButtons;
    h.pageMemory = o.pageMemory;
    h.wav = o.wav;
    // Without the computer player the script is the only input, so the run gets a closing time of
    // 60 seconds after the script, given in microseconds.
    if (!o.autoplay) h.closeAfterScriptMicros = kCloseAfterScriptMicros;
    return std::make_unique<kit::headless::HeadlessHost>(std::move(h));
  }
  // These work only through the headless host. Refusing them tells the player that they would have
  // no effect on a window.
  if (!o.script.empty() || !o.wav.empty() || !o.startTime.empty() || !o.date.empty())
    throw OptionError{"--script, --wav, --start-time and --date need --headless"};
#ifdef ZORBLES_HAVE_DESKTOP
  return kit::MakeDesktopHost(WindowOptions(o));
#else
  throw OptionError{"this build has no window; run with --headless"};
#endif
}

}  // namespace

std::unique_ptr<kit::Host> MakeHost(Options& o) {
  // Tested before --replay so that giving both reaches MakeWatchHost, which refuses the pair; in
  // the other order --watch would be dropped without a word.
  if (!o.watch.empty()) return MakeWatchHost(o);
  if (!o.replay.empty()) return MakeReplayHost(o, o.replay, "--replay");
  std::unique_ptr<kit::Host> host = MakePlayingHost(o);
  // The computer's input enters inside the recording, which keeps it like a person's.
  if (o.autoplay) host = std::make_unique<autoplay::AutoplayHost>(std::move(host), autoplay::PlayerOptions{o.autoplayRuns});
  // The recording goes on last, so it sees the input of everything inside it.
  if (o.record.empty()) return host;
  // A virtual clock is recorded exactly, a real one to the millisecond.
  kit::journal::RecordingSetup setup;
  setup.path = o.record;
  // In microseconds: 1 for the headless host's virtual clock, 1000 for a real one.
  setup.grainMicros = o.headless ? 1 : 1000;
  setup.seed = o.seed;
  setup.commandLine = o.commandLine;
  // The computer player is asked about first, so a session with both --autoplay and --headless is
  // marked kComputer.
  setup.player = o.autoplay   ? kit::journal::PlayerKind::kComputer
                 : o.headless ? kit::journal::PlayerKind::kHeadless
                              : kit::journal::PlayerKind::kPerson;
  setup.program = ZORBLES_VERSION;
  // Another copy may change the table between two reads: the journal keeps what each read saw.
  setup.recordedFiles = {kHighScoreFile, kPlayerFile};
  return kit::journal::MakeRecordingHost(std::move(host), setup);
}

}  // namespace zorbles::app
