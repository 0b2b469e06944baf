// What keeps the hall within bounds: the rate per address and the verification queue.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <stdexcept>
#include <string>

#include "hall/server/rate_limit.h"
#include "hall/server/sqlite_store.h"
#include "hall/server/verification_queue.h"
#include "support/scratch_folder.h"

namespace {

using namespace zorbles::hall;
using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(HallRateLimitTest, AnAddressGetsItsRateAndNoMore) {
  const RateLimit::Clock::time_point start{};
  struct Step {
    milliseconds at;
    const char* address;
    bool allowed;
  };
  // 6 a minute: a burst of 6, then one more every 10 seconds.
  const Step steps[] = {
      {milliseconds(0), "a", true},      {milliseconds(0), "a", true},
      {milliseconds(0), "a", true},      {milliseconds(0), "a", true},
      {milliseconds(0), "a", true},      {milliseconds(0), "a", true},
      {milliseconds(0), "a", false},     {milliseconds(0), "b", true},
      {milliseconds(9000), "a", false},  {milliseconds(10000), "a", true},
      {milliseconds(10001), "a", false}, {milliseconds(3600000), "a", true},
  };
  RateLimit rate(6);
  int i = 0;
  for (const auto& step : steps) {
    EXPECT_EQ(rate.Allow(step.address, start + step.at), step.allowed) << "step " << i;
    ++i;
  }
}

TEST(HallRateLimitTest, AnHourIdleRefillsOnlyToTheBurst) {
  const RateLimit::Clock::time_point start{};
  RateLimit rate(2);
  EXPECT_TRUE(rate.Allow("a", start));
  int allowed = 0;
  for (int i = 0; i < 5; ++i) allowed += rate.Allow("a", start + std::chrono::hours(1));
  EXPECT_EQ(allowed, 2);
}

TEST(HallRateLimitTest, ManyAddressesDoNotGrowWithoutEnd) {
  const RateLimit::Clock::time_point start{};
  RateLimit rate(60);
  for (int i = 0; i < 10000; ++i) rate.Allow("10.0." + std::to_string(i), start);
  // A minute later every bucket is full again and may be forgotten.
  EXPECT_TRUE(rate.Allow("fresh", start + seconds(61)));
  EXPECT_LT(rate.AddressesHeld(), 100u);
}

class VerificationQueueTest : public ::testing::Test {
 protected:
  VerificationQueueTest() : store_(folder_.path() / "hall.sqlite") {}

  std::string Add(const std::string& journal) { return store_.AddSubmission(journal, "127.0.0.1").id; }

  // A verifier that accepts every journal as one entry of a session named by the journal.
  static Verdict AcceptAll(std::string_view journal) {
    Verdict verdict;
    verdict.accepted = true;
    verdict.session = std::to_string(std::hash<std::string_view>{}(journal) % 100000);
    verdict.entries = {{1, std::string(journal.substr(7)), 100, "12-21-2026", "10:00:00"}};
    return verdict;
  }

  testing_support::ScratchFolder folder_{"hall-queue"};
  SqliteStore store_;
};

TEST_F(VerificationQueueTest, PushedAndResumedSubmissionsAreAllSettled) {
  const std::string earlier = Add("ZORBLJ EARLIER");
  VerificationQueue queue(store_, AcceptAll, 3, 10);
  queue.Resume(store_.PendingIds());
  for (const char* name : {"ZORBLJ ONE", "ZORBLJ TWO"}) {
    ASSERT_TRUE(queue.Reserve());
    queue.Push(Add(name));
  }
  queue.WaitUntilIdle();
  EXPECT_TRUE(store_.PendingIds().empty());
  EXPECT_EQ(store_.Submission(earlier)->status, SubmissionStatus::Accepted);
  EXPECT_EQ(store_.Scores({}).size(), 3u);
}

TEST_F(VerificationQueueTest, TheBoundCountsWaitingReservedAndRunning) {
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  VerificationQueue queue(
      store_, [open](std::string_view journal) { open.wait(); return AcceptAll(journal); }, 1, 3);
  ASSERT_TRUE(queue.Reserve());
  queue.Push(Add("ZORBLJ RUNNING"));
  ASSERT_TRUE(queue.Reserve());
  queue.Push(Add("ZORBLJ WAITING"));
  ASSERT_TRUE(queue.Reserve());
  EXPECT_FALSE(queue.Reserve()) << "full";
  queue.Release();
  EXPECT_TRUE(queue.Reserve()) << "a released place is free again";
  queue.Release();
  EXPECT_EQ(queue.Held(), 2u);
  gate.set_value();
  queue.WaitUntilIdle();
  EXPECT_EQ(queue.Held(), 0u);
  EXPECT_TRUE(queue.Reserve());
  queue.Release();
}

TEST_F(VerificationQueueTest, PendingOfferedFromASharedStoreLeavesRoomForNewSubmissions) {
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  VerificationQueue queue(
      store_, [open](std::string_view journal) { open.wait(); return AcceptAll(journal); }, 1, 4);
  for (const char* name : {"ZORBLJ A", "ZORBLJ B", "ZORBLJ C", "ZORBLJ D", "ZORBLJ E"}) Add(name);
  queue.Offer(store_.PendingIds());
  queue.Offer(store_.PendingIds());
  EXPECT_LE(queue.Held(), 2u) << "one verifying, at most one waiting for the one worker";
  ASSERT_TRUE(queue.Reserve()) << "a new submission still finds a place";
  queue.Release();
  gate.set_value();
  while (!store_.PendingIds().empty()) {
    queue.Offer(store_.PendingIds());
    queue.WaitUntilIdle();
  }
  EXPECT_EQ(store_.Scores({}).size(), 5u) << "each listed once, however often offered";
}

TEST_F(VerificationQueueTest, AVerifierThatFailsLeavesTheSubmissionPending) {
  const std::string id = Add("ZORBLJ UNLUCKY");
  {
    VerificationQueue queue(
        store_, [](std::string_view) -> Verdict { throw std::runtime_error("no child process"); }, 1, 10);
    queue.Resume({id});
    queue.WaitUntilIdle();
  }
  EXPECT_EQ(store_.PendingIds(), std::vector<std::string>{id});
}

}  // namespace
