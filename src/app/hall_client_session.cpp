/*
 * Each write of the high score file becomes a submission of the whole journal so far. The
 * constructor must run before the host is made, since it may fill in options.record, which decides
 * where the recording goes. Start then sets the listener and the client, and RunEnded hands over
 * every copy under one name, so a later one replaces an earlier.
 */
#include "app/hall_client_session.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "app/hall_sender.h"
#include "platform/files/file_tap.h"
#include "platform/files/files.h"
#include "platform/journal/recording_host.h"
#include "shell/high_score_file.h"

namespace zorbles::app {
namespace {

constexpr const char* kHallFolder = "hall";
constexpr std::size_t kMaxJournalBytes = std::size_t{64} << 20;

}  // namespace

HallSession::HallSession(Options& options) : copyName_(SessionCopyName()) {
  if (!options.watch.empty()) throw OptionError{"--hall sends sessions played now, not --watch"};
  if (!options.replay.empty()) throw OptionError{"--hall sends sessions played now, not --replay"};
  if (const std::string problem = HallAddressProblem(options.hall); !problem.empty())
    throw OptionError{"--hall: " + problem};
  // Made absolute once, so the paths built from it hold even if the current folder changes.
  const std::filesystem::path folder = std::filesystem::absolute(kHallFolder);
  if (options.record.empty()) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw OptionError{"cannot make the folder " + folder.string() + ": " + error.message()};
    options.record = (folder / copyName_).string();
    ownJournal_ = true;
  }
  journal_ = options.record;
  url_ = options.hall;
  outbox_ = (folder / "outbox").string();
}

void HallSession::Start() {
  HallSetup setup;
  setup.url = url_;
  setup.outbox = outbox_;
  // Set before the client's thread starts and taken away after it ended: that thread writes the
  // outbox through the same replacing writes, and never changes the listener.
  kit::SetWriteListener([this](const std::string& path, std::string_view) {
    // The outbox's own writes arrive here too, on the client's thread; the comparison lets them
    // pass without another Send.
    if (path == kHighScoreFile) RunEnded();
  });
  client_ = std::make_unique<HallClient>(std::move(setup));
}

HallSession::~HallSession() {
  client_.reset();
  kit::SetWriteListener(nullptr);
  // A journal named with --record belongs to the player and stays.
  if (ownJournal_) ::unlink(journal_.c_str());
}

void HallSession::RunEnded() {
  // A failed flush skips this submission; the next table write offers the whole journal again.
  if (!kit::journal::FlushJournal()) return;
  kit::FileRead read = kit::ReadWholeFile(journal_, kMaxJournalBytes);
  if (client_ && read.status == kit::ReadStatus::kOk) client_->Send(copyName_, std::move(read.bytes));
}

}  // namespace zorbles::app
