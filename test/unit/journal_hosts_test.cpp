/*
 * Runs small programs on the kit platform twice, first over a recording host wrapped round a
 * headless one, then over a replay host fed from the file the first run left, and compares what
 * the programs saw. Both runs share the one Platform and a file path kept in the fixture, so
 * Record has to come before Replayer, and each resets the platform before it attaches its host.
 * Platform gets a bare pointer to the host, so the tests detach it before they let the host go.
 * The last test takes its copy of the journal in the middle of a recording, from a write listener.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/files/file_tap.h"
#include "platform/files/files.h"
#include "platform/headless/headless_host.h"
#include "platform/journal/recording_host.h"
#include "platform/journal/replay_host.h"
#include "platform/kit/platform.h"
#include "platform/kit/runtime_error.h"

namespace {

namespace fs = std::filesystem;

// A small program on the platform alone: it waits, counting clicks and noting the clock, and
// passes `extra` more statement boundaries after its 2000th poll.
std::string Program(int extra = 0) {
  kit::Platform& p = kit::Platform::Get();
  std::ostringstream seen;
  // The loop has to be polling still when the script's second click, at 0.2, falls due, or the
  // search for that click in the recorded text fails. The clock is noted at passes 0, 1000 and so
  // on to 7000, eight readings in all.
  for (int i = 0; i < 8000; ++i) {
    kit::PollBoundary();
    // With `extra` at 0 this adds nothing and two runs ask the same. With 5, the button and clock
    // calls of this same pass come five boundaries later than they were recorded, which is the
    // mismatch the replay has to notice.
    if (i == 2000)
      for (int k = 0; k < extra; ++k) kit::Boundary();
    if (const kit::MouseButton b = p.TakeButton(0); b.presses > 0) seen << "click " << b.lastX << ' ' << b.lastY << ' ';
    if (i % 1000 == 0) seen << p.NowMicros() << ' ';
  }
  return seen.str();
}

class JournalHostsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    kit::Platform::Get().Reset();
    fs::remove(path_);
  }

  // Returns what the program saw, as the text a replay must repeat. The recording host is
  // destroyed on return, so Replayer reads a file that nobody is still writing.
  std::string Record() {
    std::istringstream script("at 0.05 click 30 40\nat 0.2 click 100 150\n");
    kit::headless::HeadlessOptions options;
    options.start = kit::CalendarStart{2026, 12, 21, 0};
    options.script = kit::headless::ParseScript(script);
    // Both runs start from a reset platform; state left by an earlier run could change what the
    // program asks of its host.
    kit::Platform::Get().Reset();
    auto host = kit::journal::MakeRecordingHost(std::make_unique<kit::headless::HeadlessHost>(std::move(options)),
                                                {path_, 1, 7, "*1", {}, "", {}});
    kit::Platform::Get().Attach(host.get(), nullptr);
    const std::string seen = Program();
    kit::Platform::Get().Attach(nullptr, nullptr);
    return seen;
  }

  // The caller owns the host and must keep it alive while it is attached. The header is checked
  // here because the reader is moved into the host afterwards; the 7 is the seed that Record put
  // into its setup.
  std::unique_ptr<kit::Host> Replayer() {
    kit::Platform::Get().Reset();
    kit::journal::Reader reader(kit::ReadWholeFile(path_, 1 << 20).bytes);
    EXPECT_EQ(reader.problem(), "");
    EXPECT_EQ(reader.header().seed, 7u);
    auto host = kit::journal::MakeReplayHost(std::move(reader));
    kit::Platform::Get().Attach(host.get(), nullptr);
    return host;
  }

  // The process id keeps test processes that run side by side from writing the same file.
  std::string path_ = (fs::temp_directory_path() / ("zorbles_journal_" + std::to_string(::getpid()))).string();
};

TEST_F(JournalHostsTest, AReplayRepeatsTheClicksAndTheClock) {
  const std::string recorded = Record();
  EXPECT_NE(recorded.find("click 30 40"), std::string::npos);
  EXPECT_NE(recorded.find("click 100 150"), std::string::npos);
  auto host = Replayer();
  EXPECT_EQ(Program(), recorded);
  kit::Platform::Get().Attach(nullptr, nullptr);
  // The capture starts before the host is destroyed, so that whatever it prints on its way out is
  // caught.
  testing::internal::CaptureStderr();
  host.reset();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the replay reached the recorded end";
}

TEST_F(JournalHostsTest, AProgramThatTakesAnotherWayStopsWhereItLeftTheRecording) {
  Record();
  auto host = Replayer();
  testing::internal::CaptureStderr();
  try {
    // The call should leave by the exception, so the failure on the next line is reached only when
    // the replay accepts the five extra boundaries.
    Program(5);
    ADD_FAILURE() << "the replay ran on";
  } catch (const kit::ProgramExit& exit) {
    EXPECT_EQ(exit.status, kit::journal::kExitOutOfStep);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("the replay stops at host call"), std::string::npos) << said;
  EXPECT_NE(said.find("statement boundaries here"), std::string::npos) << said;
  EXPECT_TRUE(kit::journal::ReplayWentOutOfStep());
  // What the program still asks after the stop gets answers, and a clock that moves on.
  const std::int64_t before = kit::Platform::Get().NowMicros();
  for (int i = 0; i < 100; ++i) kit::PollBoundary();
  EXPECT_GT(kit::Platform::Get().NowMicros(), before);
  kit::Platform::Get().Attach(nullptr, nullptr);
}

}  // namespace

namespace {

// The journal answers reads of the files it records, whatever the disk holds at the replay, and
// a program that reads them at another place stops there.
class JournalFileReadsTest : public ::testing::Test {
 public:
  // Waits, reads the table at its 100th wait and, when `again`, at its 300th.
  std::string Program(bool again) {
    std::string seen;
    for (int i = 0; i < 400; ++i) {
      kit::PollBoundary();
      if (i == 100 || (again && i == 300)) {
        const kit::FileRead read = kit::ReadFilePrefix(table_, 1000);
        // One read becomes its status number, a colon and its bytes: a missing file gives "1:;"
        // and one that holds "second" gives "0:second;".
        seen += std::to_string(static_cast<int>(read.status)) + ":" + read.bytes + ";";
      }
    }
    return seen;
  }

 protected:
  void TearDown() override {
    kit::Platform::Get().Reset();
    fs::remove(path_);
    fs::remove(table_);
  }

  std::string Record() {
    kit::headless::HeadlessOptions options;
    options.start = kit::CalendarStart{2026, 12, 21, 0};
    kit::Platform::Get().Reset();
    kit::journal::RecordingSetup setup;
    setup.path = path_;
    setup.program = "test";
    // A read of a file named here goes into the journal, and the replay then answers it without
    // the disk.
    setup.recordedFiles = {table_};
    auto host = kit::journal::MakeRecordingHost(std::make_unique<kit::headless::HeadlessHost>(std::move(options)), setup);
    kit::Platform::Get().Attach(host.get(), nullptr);
    std::string seen = Program(false);
    // The write falls between two parts of one recording, so the same journal holds a read of a
    // missing table and, 400 polls later, a read of a full one.
    kit::WriteFileReplacing(table_, "second");
    seen += Program(false);
    kit::Platform::Get().Attach(nullptr, nullptr);
    return seen;
  }

  std::unique_ptr<kit::Host> Replayer() {
    kit::Platform::Get().Reset();
    kit::journal::Reader reader(kit::ReadWholeFile(path_, 1 << 20).bytes);
    EXPECT_EQ(reader.problem(), "");
    auto host = kit::journal::MakeReplayHost(std::move(reader));
    kit::Platform::Get().Attach(host.get(), nullptr);
    return host;
  }

  std::string path_ = (fs::temp_directory_path() / ("zorbles_reads_" + std::to_string(::getpid()))).string();
  // Built from path_, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  std::string table_ = path_ + ".table";
};

TEST_F(JournalFileReadsTest, AReplayReadsTheRecordedFilesFromTheJournalNotTheDisk) {
  fs::remove(table_);
  const std::string recorded = Record();
  EXPECT_EQ(recorded, "1:;0:second;") << "missing at the first read, then written";
  // The disk now differs from both recorded answers, so a replay that looked at it would give
  // other text.
  kit::WriteFileReplacing(table_, "changed since");
  auto host = Replayer();
  std::string replayed = Program(false);
  replayed += Program(false);
  EXPECT_EQ(replayed, recorded);
  kit::Platform::Get().Attach(nullptr, nullptr);
  testing::internal::CaptureStderr();
  host.reset();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(JournalFileReadsTest, ReadsTheRecordingDidNotMakeOrMadeElsewhereStopTheReplay) {
  const struct {
    const char* name;
    // Takes the fixture by its base type, through which a derived test can reach public members
    // but not protected ones. That is why Program is public.
    std::function<void(JournalFileReadsTest&)> replay;
    const char* says;
  } cases[] = {
      {"a read too many", [](JournalFileReadsTest& t) { t.Program(true); }, "reads"},
      {"a read missed", [](JournalFileReadsTest&) { for (int i = 0; i < 800; ++i) kit::PollBoundary(); },
       "the recording read a file here and the replay did not"},
  };
  // One recording serves both cases. It reads at polls 100 and 500, counted from 0. The first case
  // reads again at 300, where nothing was recorded; the second polls past 100 without reading.
  Record();
  for (const auto& c : cases) {
    auto host = Replayer();
    testing::internal::CaptureStderr();
    try {
      c.replay(*this);
      ADD_FAILURE() << c.name << ": the replay ran on";
    } catch (const kit::ProgramExit& exit) {
      EXPECT_EQ(exit.status, kit::journal::kExitOutOfStep) << c.name;
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
    EXPECT_FALSE(kit::journal::LastReplayStop().cutShort) << c.name;
    kit::Platform::Get().Attach(nullptr, nullptr);
    host.reset();
  }
}

}  // namespace

namespace {

// What a client does at a run end: told that the table was written, it flushes the journal and
// takes a copy, which must be a journal of the session up to that moment.
TEST_F(JournalFileReadsTest, ACopyTakenWhenAWriteIsDoneHoldsTheSessionUpToIt) {
  std::string copy;
  int writes = 0;
  // The listener holds references to locals of this test, so it has to be taken off again before
  // they go out of scope.
  kit::SetWriteListener([&](const std::string& path, std::string_view bytes) {
    if (path != table_) return;
    ++writes;
    EXPECT_EQ(bytes, "second");
    // Flushed before the file is read back, since records still waiting in memory would be missing
    // from the copy.
    EXPECT_TRUE(kit::journal::FlushJournal());
    copy = kit::ReadWholeFile(path_, 1 << 20).bytes;
  });
  Record();
  kit::SetWriteListener(nullptr);
  EXPECT_FALSE(kit::journal::FlushJournal()) << "nothing is recorded any more";
  // Fatal, because without a write the copy is empty and there is nothing to parse.
  ASSERT_EQ(writes, 1);
  kit::journal::Reader reader(copy);
  ASSERT_EQ(reader.problem(), "");
  EXPECT_FALSE(reader.ended());
  std::vector<int> reads;
  std::uint64_t records = 0;
  while (const auto r = reader.Next()) {
    ++records;
    // For a file record, b holds the read's status. The second part's read comes after the write,
    // so the copy must show a single one.
    if (r->kind == kit::journal::Kind::kFile) reads.push_back(r->b);
  }
  EXPECT_EQ(reads, std::vector<int>{static_cast<int>(kit::ReadStatus::kNotFound)}) << "the read before the write";
  // Every record the program had made by then: the 400 waits of the first part, one clock each.
  EXPECT_GE(records, 400u);
}

}  // namespace
