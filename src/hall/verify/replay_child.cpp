/*
 * Replays one journal in the child process and turns writes of the high score table into a JSON
 * outcome. RunReplayChild enters the folder, reads the journal and runs the program on a replay
 * host, while RunEnds watches the file traffic and sets each table write against the last table
 * read. Finish then writes the outcome for the parent, for a journal that cannot be read as well
 * as for a finished replay.
 */
#include "hall/verify/replay_child.h"

#include <unistd.h>

#include <nlohmann/json.hpp>
#include <cstdio>
#include <optional>

#include "game/startup.h"
#include "hall/verify/inserted_entry.h"
#include "platform/files/file_tap.h"
#include "platform/files/files.h"
#include "platform/journal/replay_host.h"
#include "platform/kit/platform.h"
#include "shell/high_score_file.h"
#include "shell/text_util.h"

namespace zorbles::hall {
namespace {

// Far more than the hall ever takes; the parent has checked the size already.
constexpr std::size_t kMostJournalBytes = std::size_t{1} << 30;

// Every write of the table is a run end: the entry it inserted is what the written table holds
// beyond the table its read returned.
class RunEnds {
 public:
  void Saw(const std::string& path, const kit::FileRead& read) {
    if (path == kHighScoreFile) lastRead_ = read;
  }

  void Wrote(const std::string& path, std::string_view bytes) {
    if (path != kHighScoreFile) return;
    // Counted before the comparison, so a write that inserts nothing still uses up a number: if
    // the second of three writes lists no entry, the entries carry runs 1 and 3.
    ++runs_;
    const bool haveRead = lastRead_ && lastRead_->status == kit::ReadStatus::kOk;
    const std::optional<InsertedEntry> inserted =
        EntryInserted(haveRead ? lastRead_->bytes : "", haveRead && lastRead_->truncated, bytes);
    if (inserted) {
      const HighScoreEntry& e = inserted->entry;
      entries_.push_back({{"run", runs_}, {"name", TrimText(e.name)}, {"score", e.score},
                          {"date", TrimText(e.date)}, {"time", TrimText(e.time)}});
    }
  }

  const nlohmann::json& entries() const { return entries_; }

 private:
  std::optional<kit::FileRead> lastRead_;
  int runs_ = 0;
  // Starts as an array because a default JSON value is null, which a session without entries would
  // otherwise report.
  nlohmann::json entries_ = nlohmann::json::array();
};

int Finish(const nlohmann::json& outcome) {
  const std::string problem = kit::WriteFileReplacing(kOutcomeFile, outcome.dump());
  if (!problem.empty()) std::fprintf(stderr, "zorbles-hall: cannot write the outcome: %s\n", problem.c_str());
  // Zero means the outcome was written, not that the replay went well; that is told inside the
  // file.
  return problem.empty() ? 0 : 1;
}

}  // namespace

int RunReplayChild(const std::string& folder) {
  if (::chdir(folder.c_str()) != 0) {
    std::perror("zorbles-hall: cannot enter the replay's folder");
    return 1;
  }
  const kit::FileRead read = kit::ReadWholeFile(kSubmissionFile, kMostJournalBytes);
  kit::journal::Reader reader(read.bytes);
  if (read.status != kit::ReadStatus::kOk || !reader.problem().empty())
    return Finish({{"failure", read.status != kit::ReadStatus::kOk ? read.reason : reader.problem()}});
  // Taken from the header before the reader is moved into the host.
  const StartUpOptions options{reader.header().commandLine, reader.header().seed};
  RunEnds runEnds;
  auto host = kit::journal::MakeReplayHost(std::move(reader));
  // Setting an empty tap hands back the one in place; its answer is then installed again together
  // with our own observer, so the replay keeps supplying the reads.
  const kit::ReadTap replay = kit::SetReadTap({});
  kit::SetReadTap({replay.answer, [&](const std::string& path, const kit::FileRead& r) { runEnds.Saw(path, r); }});
  kit::SetWriteListener([&](const std::string& path, std::string_view bytes) { runEnds.Wrote(path, bytes); });
  kit::Platform::Get().Attach(host.get(), nullptr);
  const int status = RunProgram(options);
  kit::Platform::Get().Attach(nullptr, nullptr);
  host.reset();  // checks the end of the session
  kit::SetWriteListener(nullptr);
  // Read after the host is gone, so what its closing check finds reaches the outcome too.
  const kit::journal::ReplayStop& stop = kit::journal::LastReplayStop();
  return Finish({{"status", status},
                 {"entries", runEnds.entries()},
                 {"stop", {{"message", stop.message}, {"cutShort", stop.cutShort}, {"seconds", stop.seconds}}}});
}

}  // namespace zorbles::hall
