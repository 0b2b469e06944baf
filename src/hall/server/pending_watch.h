// For a store several hall processes share: looks for pending submissions now and then and
// offers them to this process's queue, so that those another process took and never settled
// (it died while verifying) are verified here.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "hall/server/store.h"
#include "hall/server/verification_queue.h"

namespace zorbles::hall {

class PendingWatch {
 public:
  PendingWatch(Store& store, VerificationQueue& queue, std::chrono::milliseconds interval);
  ~PendingWatch();
  PendingWatch(const PendingWatch&) = delete;
  PendingWatch& operator=(const PendingWatch&) = delete;

 private:
  void Watch();

  Store& store_;
  VerificationQueue& queue_;
  std::chrono::milliseconds interval_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace zorbles::hall
