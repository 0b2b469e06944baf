/*
 * Runs one background thread that hands the store's pending ids to the queue after each interval,
 * until the destructor wakes and joins it.
 */
#include "hall/server/pending_watch.h"

#include <cstdio>
#include <exception>

namespace zorbles::hall {

PendingWatch::PendingWatch(Store& store, VerificationQueue& queue,
                           std::chrono::milliseconds interval)
    : store_(store), queue_(queue), interval_(interval), thread_([this] { Watch(); }) {}

PendingWatch::~PendingWatch() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_one();
  thread_.join();
}

void PendingWatch::Watch() {
  std::unique_lock lock(mutex_);
  // False means the interval passed without a stop, so the first look comes one interval after the
  // start. The lock is dropped during the look, which may wait on the database.
  while (!stop_.wait_for(lock, interval_, [&] { return stopping_; })) {
    lock.unlock();
    try {
      queue_.Offer(store_.PendingIds());
    } catch (const std::exception& error) {
      // The database may be back at the next look; the submissions wait there meanwhile.
      std::fprintf(stderr, "zorbles-hall: looking for pending submissions: %s\n", error.what());
    }
    lock.lock();
  }
}

}  // namespace zorbles::hall
