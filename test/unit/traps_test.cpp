/*
 * Checks how key, timer and close events reach their handlers. A handler is installed and its trap
 * switched on; raising an event then only marks it, and the next kit call runs the handler. Many
 * kit calls here, such as SetColor, serve only as that moment of delivery, so their place in a
 * test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/clock.h"
#include "platform/kit/events.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/kit.h"
#include "platform/kit/platform.h"
#include "support/virtual_host.h"

namespace {

using kit::Platform;
using kit::Trap;

class TrapsTest : public testing_support::VirtualHostTest {};

TEST_F(TrapsTest, TrappedKeyRaisesItsEventInsteadOfEnteringTheBuffer) {
  int f1 = 0;
  kit::InstallTrap(kit::KeyTrap(1), [&] { ++f1; });
  kit::TrapOn(kit::KeyTrap(1));
  Platform::Get().OnKey(0, kit::kScanF1);
  // InKey finds no key because the trap took it, and as a kit call it also delivers the event, so
  // the count is checked after it.
  EXPECT_EQ(kit::InKey(), "");
  EXPECT_EQ(f1, 1);

  kit::TrapOff(kit::KeyTrap(1));
  Platform::Get().OnKey(0, kit::kScanF1);
  // A key without a character comes as a zero byte and its scan code, 59 for F1, which is a
  // semicolon. The length must be given because a C string would end at the zero.
  EXPECT_EQ(kit::InKey(), std::string("\0;", 2));
  EXPECT_EQ(f1, 1);
}

TEST_F(TrapsTest, KeysReachTheBufferOneAtATime) {
  Platform::Get().OnKey('a', 30);
  Platform::Get().OnKey(27, 1);
  Platform::Get().OnKey(0, kit::kScanUp);
  EXPECT_EQ(kit::InKey(), "a");
  EXPECT_EQ(kit::InKey(), "\x1b");
  EXPECT_EQ(kit::InKey(), std::string("\0H", 2));
  EXPECT_EQ(kit::InKey(), "");
}

TEST_F(TrapsTest, SwitchingATrapOffDiscardsItsPendingEvent) {
  int calls = 0;
  kit::InstallTrap(kit::KeyTrap(7), [&] { ++calls; });
  kit::TrapOn(kit::KeyTrap(7));
  Platform::Get().Raise(kit::KeyTrap(7));
  // Off and on again with no kit call between, so the event is still pending when the trap goes
  // off.
  Platform::Get().SetTrap(kit::KeyTrap(7), false);
  Platform::Get().SetTrap(kit::KeyTrap(7), true);
  kit::GetVideoMode();
  EXPECT_EQ(calls, 0);
}

TEST_F(TrapsTest, EventIsDeliveredAtTheNextKitCall) {
  std::vector<std::string> log;
  kit::InstallTrap(kit::KeyTrap(9), [&] { log.push_back("handler"); });
  kit::TrapOn(kit::KeyTrap(9));
  Platform::Get().Raise(kit::KeyTrap(9));
  // Raise has returned by now without running the handler, so this entry comes first.
  log.push_back("before");
  kit::SetColor(3);
  log.push_back("after");
  EXPECT_EQ(log, (std::vector<std::string>{"before", "handler", "after"}));
  EXPECT_NE(trace().find(" trap \"key9\""), std::string::npos);
}

TEST_F(TrapsTest, OwnEventsWaitForTheHandlerWhileOthersRunInsideIt) {
  std::vector<std::string> log;
  kit::InstallTrap(kit::KeyTrap(5), [&] {
    log.push_back("f5 start");
    Platform::Get().Raise(kit::KeyTrap(5));   // held until this handler returns
    Platform::Get().Raise(kit::KeyTrap(10));  // delivered inside it
    kit::SetColor(1);
    log.push_back("f5 end");
  });
  kit::InstallTrap(kit::KeyTrap(10), [&] { log.push_back("f10"); });
  kit::TrapOn(kit::KeyTrap(5));
  kit::TrapOn(kit::KeyTrap(10));
  Platform::Get().Raise(kit::KeyTrap(5));
  // The first call runs F5, and F10 inside it. The second runs the F5 that was held, which raises
  // both again. The F5 raised in that second run is still waiting when the log is compared, so
  // there are six entries and not more.
  kit::SetColor(2);
  kit::SetColor(2);
  EXPECT_EQ(log, (std::vector<std::string>{"f5 start", "f10", "f5 end", "f5 start", "f10", "f5 end"}));
}

TEST_F(TrapsTest, TimerFiresOncePerSecondWhileOn) {
  int ticks = 0;
  kit::InstallTrap(Trap::kTimer, [&] { ++ticks; });
  kit::TrapOn(Trap::kTimer);
  const double start = kit::SecondsSinceMidnight();
  // The body is empty because asking for the time is itself the kit call that lets the virtual
  // clock advance and the ticks arrive.
  while (kit::SecondsSinceMidnight() - start < 3.5) {
  }
  EXPECT_EQ(ticks, 3);
  kit::TrapOff(Trap::kTimer);
  const double stop = kit::SecondsSinceMidnight();
  while (kit::SecondsSinceMidnight() - stop < 2.0) {
  }
  EXPECT_EQ(ticks, 3);
}

TEST_F(TrapsTest, EventOfATrapThatIsOffIsNotKept) {
  int calls = 0;
  kit::InstallTrap(kit::KeyTrap(2), [&] { ++calls; });
  // Raised while the trap is still off, so switching it on afterwards must bring nothing.
  Platform::Get().Raise(kit::KeyTrap(2));
  kit::TrapOn(kit::KeyTrap(2));
  kit::SetColor(1);
  EXPECT_EQ(calls, 0);
}

TEST_F(TrapsTest, CloseRequestRunsTheCloseHandlerOnce) {
  int closes = 0;
  kit::InstallCloseHandler([&] { ++closes; });
  Platform::Get().OnCloseRequest();
  kit::SetColor(1);
  // A second chance for delivery, which must find the request already used up.
  kit::SetColor(1);
  EXPECT_EQ(closes, 1);
}

TEST_F(TrapsTest, HandlerExceptionLeavesTheTrapUsable) {
  int calls = 0;
  kit::InstallTrap(kit::KeyTrap(3), [&] {
    ++calls;
    throw std::runtime_error("out");
  });
  kit::TrapOn(kit::KeyTrap(3));
  Platform::Get().Raise(kit::KeyTrap(3));
  EXPECT_THROW(kit::SetColor(1), std::runtime_error);
  // If the exception left the handler marked as running, this event would wait for ever and the
  // count would stay at 1.
  Platform::Get().Raise(kit::KeyTrap(3));
  EXPECT_THROW(kit::SetColor(1), std::runtime_error);
  EXPECT_EQ(calls, 2);
}

}  // namespace
