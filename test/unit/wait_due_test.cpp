// A program that asks the clock or the music queue for the same answer again and again is
// waiting, and the platform tells the host when that answer can change: a host that sleeps until
// then sees the change as soon as a host that naps a millisecond at a time would. A loop with
// other work between its questions is told nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/kit/events.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/kit.h"
#include "platform/kit/platform.h"
#include "platform/music/sound.h"

namespace {

constexpr std::int64_t kNoon = 12LL * 3600 * 1'000'000;
constexpr double kTickMicros = 65536.0 * 1e6 / 1193182.0;
// A tone of two ticks: 44 music units, 66 periods of 2048 counts of the 1193182 Hz timer.
constexpr double kToneMicros = 66.0 * 2048 * 1e6 / 1193182.0;

// The headless host, sleeping until the moment each Idle is told. A creeping clock moves a
// microsecond at about every other read, irregularly, as a real one moves, or not, between two reads.
class SleepsUntilDue final : public kit::headless::HeadlessHost {
 public:
  SleepsUntilDue() : HeadlessHost(Options()) {}
  std::int64_t NowMicros() override {
    reads_ = reads_ * 6364136223846793005u + 1442695040888963407u;
    if (creeping && (reads_ >> 63) != 0) ++crept_;
    return HeadlessHost::NowMicros() + crept_;
  }
  void Idle(std::int64_t dueMicros) override {
    ++idles;
    if (dueMicros > NowMicros()) {
      ++dues;
      Sleep(dueMicros - NowMicros());
    } else {
      HeadlessHost::Idle(dueMicros);
    }
  }
  int idles = 0, dues = 0;
  bool creeping = false;

 private:
  std::int64_t crept_ = 0;
  std::uint64_t reads_ = 0;
  static kit::headless::HeadlessOptions Options() {
    kit::headless::HeadlessOptions options;
    options.start = kit::CalendarStart{2026, 12, 20, kNoon};
    return options;
  }
};

class WaitDueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::Platform::Get().Reset();
    kit::Platform::Get().Attach(&host_, nullptr);
  }
  void TearDown() override { kit::Platform::Get().Reset(); }
  std::int64_t Now() { return host_.NowMicros(); }

  SleepsUntilDue host_;
};

// The first microsecond of the tick after the one at `micros` since the run started.
double NextTickAt(std::int64_t micros) {
  const double tick = std::floor(static_cast<double>(kNoon + micros) / kTickMicros);
  return (tick + 1) * kTickMicros - static_cast<double>(kNoon);
}

TEST_F(WaitDueTest, AWaitSleepsUntilItsAnswerChangesAndSeesItThen) {
  struct Case {
    const char* name;
    // Runs the wait from now; gives the moment its answer changed.
    std::function<double(std::int64_t now)> wait;
    // A wait of the kit's own knows its end from its first poll and sleeps once.
    int idles = 4;
  };
  const std::vector<Case> cases = {
      {"the clock asked back to back",
       [](std::int64_t now) {
         const std::int32_t tick = kit::ClockTicks();
         while (kit::ClockTicks() == tick) {
         }
         return NextTickAt(now);
       }},
      {"a wait of three ticks just after drawing",
       [](std::int64_t now) {
         for (int x = 0; x < 10; ++x) kit::PlotPoint(x, 0);  // half a millisecond owed
         kit::WaitTicks(3);
         return static_cast<double>(now) + 3 * kTickMicros;
       },
       1},
      {"the music queue asked until a note starts",
       [](std::int64_t now) {
         kit::PlayMusic("mb");
         kit::PlayTone(440, 2);
         kit::PlayTone(440, 2);
         while (kit::NotesWaiting() == 1) {
         }
         return static_cast<double>(now) + kToneMicros;
       }},
      {"foreground music played out before the next tone",
       [](std::int64_t now) {
         kit::PlayMusic("mb");
         for (int i = 0; i < 5; ++i) kit::PlayTone(440, 2);
         kit::PlayMusic("mf");
         kit::PlayTone(440, 2);
         return static_cast<double>(now) + 5 * kToneMicros;
       },
       1},
      {"every queued note started, not woken at each",
       [](std::int64_t now) {
         kit::PlayMusic("mb");
         for (int i = 0; i < 6; ++i) kit::PlayTone(440, 2);
         kit::WaitNotesStarted();
         return static_cast<double>(now) + 5 * kToneMicros;
       },
       1},
  };
  for (const bool creeping : {false, true})
  for (const Case& c : cases) {
    SCOPED_TRACE(creeping ? "a creeping clock" : "a still clock");
    SetUp();
    host_.creeping = creeping;
    kit::SetVideoMode(19);
    kit::WaitTicks(1);  // from a tick's start, so the wait is a whole tick or more
    const std::int64_t start = Now();
    host_.idles = host_.dues = 0;
    const double changed = c.wait(start);
    const double seen = static_cast<double>(Now());
    EXPECT_GE(seen, std::floor(changed)) << c.name << ": not before the answer changed";
    EXPECT_LT(seen - changed, 1100) << c.name << ": within the millisecond a nap would take";
    EXPECT_GE(host_.dues, 1) << c.name;
    EXPECT_LE(host_.idles, c.idles) << c.name << ": slept through, not napped " << (seen - static_cast<double>(start)) / 1000 << " ms";
  }
}

TEST_F(WaitDueTest, LoopsWithOtherWorkBetweenTheirQuestionsAreToldNothing) {
  struct Case {
    const char* name;
    std::function<void()> turn;
    bool empty;  // nothing but polls: the turns nap, as they did
  };
  const std::vector<Case> cases = {
      {"the keys, the mouse and the clock in turn",
       [] {
         int x = 0, y = 0, buttons = 0;
         kit::InKey();
         kit::MouseState(x, y, buttons);
         kit::ClockTicks();
       },
       true},
      {"the clock with a call between",
       [] {
         kit::SetColor(3);
         kit::ClockTicks();
       },
       false},
      {"the keys alone", [] { kit::InKey(); }, true},
  };
  for (const Case& c : cases) {
    SetUp();
    kit::SetVideoMode(19);
    host_.idles = host_.dues = 0;
    for (int i = 0; i < 2000; ++i) c.turn();
    if (c.empty) {
      EXPECT_GT(host_.idles, 10) << c.name << ": its empty turns cost what they did";
    }
    EXPECT_EQ(host_.dues, 0) << c.name;
  }
}

// The game's wait for its music is the kit's: the same polls, so the same moments on the era's
// clock, as the loop asking NotesWaiting until it answers 0.
TEST(WaitNotesStartedTest, PollsAsTheLoopItStandsFor) {
  struct Case {
    const char* name;
    int tones;
    bool refill;  // the music trap queues more while the wait goes on
  };
  const Case cases[] = {{"nothing queued", 0, false}, {"a run of tones", 9, false}, {"refilled by the trap", 9, true}};
  for (const Case& c : cases) {
    std::int64_t ended[2] = {};
    int refills[2] = {};
    for (const bool kits : {false, true}) {
      kit::headless::HeadlessHost host{kit::headless::HeadlessOptions{}};
      kit::Platform::Get().Reset();
      kit::Platform::Get().Attach(&host, nullptr);
      kit::SetVideoMode(19);
      int& refilled = refills[kits];
      kit::InstallTrap(kit::Trap::kMusic, [&] {
        if (refilled++ < 2)
          for (int i = 0; i < 9; ++i) kit::PlayTone(300 + 10 * i, 1);
      });
      kit::PlayMusic("mb");
      if (c.refill) kit::TrapOn(kit::Trap::kMusic);
      for (int i = 0; i < c.tones; ++i) kit::PlayTone(440 + 10 * i, 1.5);
      if (kits) {
        kit::WaitNotesStarted();
      } else {
        while (kit::NotesWaiting() != 0) {
        }
      }
      ended[kits] = host.NowMicros();
      kit::Platform::Get().Reset();
    }
    EXPECT_EQ(ended[0], ended[1]) << c.name;
    EXPECT_EQ(refills[0], refills[1]) << c.name;
    if (c.refill) {
      EXPECT_EQ(refills[1], 3) << c.name << ": the trap ran during the wait";
    }
  }
}

TEST_F(WaitDueTest, ATimerDueDuringAWaitWakesItOnTime) {
  kit::SetVideoMode(19);
  std::int64_t ranAt = -1;
  kit::InstallTrap(kit::Trap::kTimer, [&] { ranAt = Now(); });
  kit::PlayMusic("mb");
  kit::PlayTone(440, 40);
  kit::PlayTone(440, 40);
  kit::TrapOn(kit::Trap::kTimer);
  const std::int64_t on = Now();
  while (kit::NotesWaiting() == 1 && ranAt < 0) {
  }
  ASSERT_GE(ranAt, 0);
  EXPECT_GE(ranAt - on, 1'000'000);
  EXPECT_LT(ranAt - on, 1'001'100);
}

}  // namespace
