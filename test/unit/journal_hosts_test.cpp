#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/files/files.h"
#include "platform/headless/headless_host.h"
#include "platform/journal/recording_host.h"
#include "platform/journal/replay_host.h"
#include "platform/kit/platform.h"
#include "platform/kit/runtime_error.h"

namespace {

namespace fs = std::filesystem;

// A small program on the platform alone: it waits, counting clicks and noting the clock, and
// passes `extra` more statement boundaries after its 100th wait.
std::string Program(int extra = 0) {
  kit::Platform& p = kit::Platform::Get();
  std::ostringstream seen;
  for (int i = 0; i < 400; ++i) {
    kit::PollBoundary();
    if (i == 100)
      for (int k = 0; k < extra; ++k) kit::Boundary();
    if (const kit::MouseButton b = p.TakeButton(0); b.presses > 0) seen << "click " << b.lastX << ' ' << b.lastY << ' ';
    if (i % 50 == 0) seen << p.NowMicros() << ' ';
  }
  return seen.str();
}

class JournalHostsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    kit::Platform::Get().Reset();
    fs::remove(path_);
  }

  std::string Record() {
    std::istringstream script("at 0.05 click 30 40\nat 0.2 click 100 150\n");
    kit::headless::HeadlessOptions options;
    options.start = kit::CalendarStart{2026, 12, 21, 0};
    options.script = kit::headless::ParseScript(script);
    kit::Platform::Get().Reset();
    auto host = kit::journal::MakeRecordingHost(std::make_unique<kit::headless::HeadlessHost>(std::move(options)),
                                                {path_, 1, 7, "*1", {}, "", {}});
    kit::Platform::Get().Attach(host.get(), nullptr);
    const std::string seen = Program();
    kit::Platform::Get().Attach(nullptr, nullptr);
    return seen;
  }

  std::unique_ptr<kit::Host> Replayer() {
    kit::Platform::Get().Reset();
    kit::journal::Reader reader(kit::ReadWholeFile(path_, 1 << 20).bytes);
    EXPECT_EQ(reader.problem(), "");
    EXPECT_EQ(reader.header().seed, 7u);
    auto host = kit::journal::MakeReplayHost(std::move(reader), "");
    kit::Platform::Get().Attach(host.get(), nullptr);
    return host;
  }

  std::string path_ = (fs::temp_directory_path() / ("zorbles_journal_" + std::to_string(::getpid()))).string();
};

TEST_F(JournalHostsTest, AReplayRepeatsTheClicksAndTheClock) {
  const std::string recorded = Record();
  EXPECT_NE(recorded.find("click 30 40"), std::string::npos);
  EXPECT_NE(recorded.find("click 100 150"), std::string::npos);
  auto host = Replayer();
  EXPECT_EQ(Program(), recorded);
  kit::Platform::Get().Attach(nullptr, nullptr);
  testing::internal::CaptureStderr();
  host.reset();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the replay reached the recorded end";
}

TEST_F(JournalHostsTest, AProgramThatTakesAnotherWayStopsWhereItLeftTheRecording) {
  Record();
  auto host = Replayer();
  testing::internal::CaptureStderr();
  try {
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
  kit::PollBoundary();
  EXPECT_GT(kit::Platform::Get().NowMicros(), before);
  kit::Platform::Get().Attach(nullptr, nullptr);
}

}  // namespace
