// How the platform tells a host that the program only waits for time or input, and until when: a host may
// sleep through that wait without the program seeing any difference.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "platform/kit/clock.h"
#include "platform/kit/events.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/kit.h"
#include "platform/kit/platform.h"
#include "platform/music/music_speaker.h"
#include "platform/music/sound.h"
#include "support/virtual_host.h"

namespace {

using kit::Platform;

std::int64_t TickAt(std::int64_t micros) { return micros * 1193182 / 65'536'000'000LL; }

TEST(NextTick, IsTheFirstMomentTheTickCountChanges) {
  constexpr std::int64_t kDay = 86'400'000'000LL;
  for (const std::int64_t at : std::initializer_list<std::int64_t>{0, 1, 54'925, 54'926, 43'200'000'000, 43'200'054'000, kDay - 60'000}) {
    SCOPED_TRACE(at);
    const std::int64_t wait = kit::MicrosToNextTick(at);
    ASSERT_GT(wait, 0);
    ASSERT_LE(wait, 54'926);
    EXPECT_EQ(TickAt(at + wait - 1), TickAt(at));
    EXPECT_EQ(TickAt(at + wait), TickAt(at) + 1);
  }
}

class WaitingTest : public testing_support::VirtualHostTest {};

TEST_F(WaitingTest, TheSameAnswerReadTwiceWithNothingDoneBetweenIsAWait) {
  struct Case {
    const char* name;
    void (*reads)();
    bool waiting;
  };
  const Case cases[] = {
      {"the clock read once", [] { kit::ClockTicks(); }, false},
      {"the clock read twice", [] { kit::ClockTicks(); kit::SecondsSinceMidnight(); }, true},
      {"the clock, the mouse, the clock",
       [] {
         kit::ClockTicks();
         int x = 0, y = 0, b = 0;
         kit::MouseState(x, y, b);
         kit::ClockTicks();
       },
       true},
      {"a kit call between two readings",
       [] {
         kit::ClockTicks();
         kit::SetColor(3);
         kit::ClockTicks();
       },
       false},
      {"the queue read twice", [] { kit::NotesWaiting(); kit::NotesWaiting(); }, true},
      {"the clock and the queue once each", [] { kit::ClockTicks(); kit::NotesWaiting(); }, false},
      {"the mouse state twice",
       [] {
         int x = 0, y = 0, b = 0;
         kit::MouseState(x, y, b);
         kit::MouseState(x, y, b);
       },
       true},
      {"each button once, and the keys once",
       [] {
         int count = 0, x = 0, y = 0;
         kit::MouseButtonInfo(1, count, x, y);
         kit::MouseButtonInfo(2, count, x, y);
         kit::InKey();
       },
       false},
      {"no key twice", [] { kit::InKey(); kit::InKey(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Attach({});
    kit::SetColor(1);  // something done before the reads
    c.reads();
    EXPECT_EQ(Platform::Get().Waiting(), c.waiting);
  }
}

TEST_F(WaitingTest, AWaitEndsWithTheNextThingDoneOrWithTheAnswerItWaitedFor) {
  kit::ClockTicks();
  kit::ClockTicks();
  ASSERT_TRUE(Platform::Get().Waiting());
  kit::SetColor(3);
  kit::ClockTicks();
  EXPECT_FALSE(Platform::Get().Waiting());

  kit::ClockTicks();
  ASSERT_TRUE(Platform::Get().Waiting());
  const std::int32_t tick = kit::ClockTicks();
  while (kit::ClockTicks() == tick) {
  }
  // The program goes on at once with the new tick: a host that slept now would lose a tick.
  EXPECT_FALSE(Platform::Get().Waiting());
}

TEST_F(WaitingTest, NextDueIsTheTickTheTimerOrTheNextNoteWhicheverComesFirst) {
  Platform& p = Platform::Get();
  const auto tick = [&] { return p.NowMicros() + kit::MicrosToNextTick(p.MicrosSinceMidnight()); };
  EXPECT_EQ(p.NextDueMicros(), tick());

  kit::PlayMusic("mbmlt120l4cdl64e");  // legato, no rests between: the second note starts about half a second on, the third soon after
  kit::WaitTicks(1);
  EXPECT_EQ(p.NextDueMicros(), tick());  // the tick comes before the note
  int ticks = 0;
  while (p.NextDueMicros() == tick() && ++ticks < 12) kit::WaitTicks(1);
  const std::int64_t due = p.NextDueMicros();
  ASSERT_LT(due, tick());
  // The queue's answer changes at that moment and not before.
  kit::ToneQueue& queue = kit::Speaker().queue;
  const int waiting = queue.NotesWaiting();
  queue.Advance(due - 1);
  EXPECT_EQ(queue.NotesWaiting(), waiting);
  queue.Advance(due);
  EXPECT_EQ(queue.NotesWaiting(), waiting - 1);

  kit::WaitTicks(20);  // the music has played out
  kit::InstallTrap(kit::Trap::kTimer, [] {});
  kit::TrapOn(kit::Trap::kTimer);
  const std::int64_t timer = p.NowMicros() + 1'000'000;
  for (int i = 0; i < 17; ++i) kit::WaitTicks(1);  // about 0.93 s: the timer is due before the next tick
  EXPECT_LE(p.NextDueMicros(), tick());
  EXPECT_NEAR(static_cast<double>(p.NextDueMicros()), static_cast<double>(timer), 60'000.0);
  EXPECT_GE(p.NextDueMicros(), p.NowMicros());
}

}  // namespace
