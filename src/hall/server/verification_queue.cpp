/*
 * Passes submission ids to a pool of worker threads through one queue, with the queue and its
 * counts under a single mutex. A new submission first takes a place with Reserve, which Push turns
 * into a waiting id or Release gives back; Resume and Offer add ids without a reservation. Work
 * moves an id from waiting to running, and VerifyOne then claims it, replays its journal and
 * records the verdict.
 */
#include "hall/server/verification_queue.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

namespace zorbles::hall {

VerificationQueue::VerificationQueue(Store& store, Verifier verifier, int workers,
                                     std::size_t bound)
    : store_(store), verifier_(std::move(verifier)), bound_(bound) {
  for (int i = 0; i < std::max(1, workers); ++i) workers_.emplace_back([this] { Work(); });
}

VerificationQueue::~VerificationQueue() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so a worker between testing its condition and falling asleep cannot
    // miss it.
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& worker : workers_) worker.join();
}

void VerificationQueue::Resume(const std::vector<std::string>& ids) {
  {
    std::lock_guard lock(mutex_);
    waiting_.insert(waiting_.end(), ids.begin(), ids.end());
  }
  wake_.notify_all();
}

bool VerificationQueue::Reserve() {
  std::lock_guard lock(mutex_);
  // With a bound of 8, 5 waiting, 1 reserved and 2 running turn the next one away.
  if (waiting_.size() + reserved_ + running_ >= bound_) return false;
  ++reserved_;
  return true;
}

void VerificationQueue::Release() {
  {
    std::lock_guard lock(mutex_);
    --reserved_;
  }
  idle_.notify_all();
}

void VerificationQueue::Push(const std::string& id) {
  {
    std::lock_guard lock(mutex_);
    --reserved_;
    waiting_.push_back(id);
  }
  wake_.notify_one();
}

void VerificationQueue::Offer(const std::vector<std::string>& ids) {
  {
    std::lock_guard lock(mutex_);
    for (const std::string& id : ids) {
      if (waiting_.size() >= workers_.size() || waiting_.size() + reserved_ + running_ >= bound_) {
        break;
      }
      if (std::find(waiting_.begin(), waiting_.end(), id) == waiting_.end()) waiting_.push_back(id);
    }
  }
  wake_.notify_all();
}

std::size_t VerificationQueue::Held() const {
  std::lock_guard lock(mutex_);
  return waiting_.size() + reserved_ + running_;
}

void VerificationQueue::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return waiting_.empty() && reserved_ == 0 && running_ == 0; });
}

void VerificationQueue::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
    // Tested before the queue is looked at, so shutdown does not wait for the ids still in line.
    if (stopping_) return;
    const std::string id = std::move(waiting_.front());
    waiting_.pop_front();
    ++running_;
    // The replay runs unlocked, so callers and other workers go on meanwhile. running_ already
    // counts the id, so WaitUntilIdle sees no gap between waiting and done.
    lock.unlock();
    VerifyOne(id);
    lock.lock();
    --running_;
    idle_.notify_all();
  }
}

void VerificationQueue::VerifyOne(const std::string& id) {
  try {
    // Another hall process on the same database may be verifying it, or have settled it.
    const auto claim = store_.Claim(id);
    if (!claim) return;
    const auto journal = store_.Journal(id);
    if (!journal) return;
    store_.RecordVerdict(id, verifier_(*journal));
  } catch (const std::exception& error) {
    // Left pending, so the next start tries again: the player's run is not lost to our fault.
    std::fprintf(stderr, "zorbles-hall: verifying %s: %s\n", id.c_str(), error.what());
  }
}

}  // namespace zorbles::hall
