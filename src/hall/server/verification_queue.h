// Verifications waiting and running: a bounded queue of submission ids and the workers that
// replay them, one child process each, and record the verdicts in the store.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "hall/server/store.h"

namespace zorbles::hall {

using Verifier = std::function<Verdict(std::string_view journal)>;

class VerificationQueue {
 public:
  // `bound`: submissions waiting or being verified at most, before new ones are turned away.
  VerificationQueue(Store& store, Verifier verifier, int workers, std::size_t bound);
  ~VerificationQueue();  // lets the running verifications finish; the waiting stay pending
  VerificationQueue(const VerificationQueue&) = delete;
  VerificationQueue& operator=(const VerificationQueue&) = delete;

  // Takes the pending submissions of an earlier run, beyond the bound if need be: they were
  // acknowledged.
  void Resume(const std::vector<std::string>& ids);
  // Holds a place for a submission about to be committed; false when the queue is full.
  bool Reserve();
  void Release();                   // the place was not needed (the journal was there already)
  void Push(const std::string& id);  // fills a reserved place
  // Takes pending submissions found in a store other processes share, those not waiting here
  // already, only as many as keep the workers busy: the bound stays free for new submissions.
  void Offer(const std::vector<std::string>& ids);
  std::size_t Held() const;         // waiting, reserved or being verified
  // Waits until nothing is waiting, reserved or being verified.
  void WaitUntilIdle();

 private:
  void Work();
  void VerifyOne(const std::string& id);

  Store& store_;
  Verifier verifier_;
  std::size_t bound_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::string> waiting_;
  std::size_t reserved_ = 0;
  std::size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace zorbles::hall
