/*
 * Wraps the web host in a recording one and sends the journal whenever the high score file is
 * written. The write listener is the link between the two: Record sets it and the destructor
 * clears it, so the session has to live as long as the game runs.
 */
#include "app/web/page_hall_session.h"

#include <string>
#include <string_view>

#include "platform/files/file_tap.h"
#include "platform/files/files.h"
#include "platform/journal/recording_host.h"
#include "platform/web/web_hall.h"
#include "shell/high_score_file.h"
#include "shell/player_file.h"

namespace zorbles::app {
namespace {

// Outside the program's folder, whose files the page keeps: a reload starts a new session.
constexpr const char* kJournal = "/tmp/zorbles-session.zj";
constexpr std::size_t kMaxJournalBytes = std::size_t{64} << 20;

// Flushes first, so that the file read back holds the session up to now. The whole journal goes
// each time, not just what is new; if the flush or the read fails, nothing is sent.
void SendJournal() {
  if (!kit::journal::FlushJournal()) return;
  const kit::FileRead read = kit::ReadWholeFile(kJournal, kMaxJournalBytes);
  if (read.status == kit::ReadStatus::kOk) kit::SendToHall(read.bytes);
}

}  // namespace

PageHallSession::~PageHallSession() { kit::SetWriteListener(nullptr); }

std::unique_ptr<kit::Host> PageHallSession::Record(std::unique_ptr<kit::Host> webHost, const Options& options) {
  if (!kit::PageMayHaveHall() || !options.watch.empty()) return webHost;
  kit::journal::RecordingSetup setup;
  setup.path = kJournal;
  setup.grainMicros = 1000;  // a real clock, to the millisecond
  setup.seed = options.seed;
  setup.commandLine = options.commandLine;
  setup.player = kit::journal::PlayerKind::kPerson;
  setup.program = ZORBLES_VERSION;
  setup.recordedFiles = {kHighScoreFile, kPlayerFile};
  std::unique_ptr<kit::Host> recorded = kit::journal::MakeRecordingHost(std::move(webHost), setup);
  kit::SetWriteListener([](const std::string& path, std::string_view) {
    if (path == kHighScoreFile) SendJournal();
  });
  return recorded;
}

}  // namespace zorbles::app
