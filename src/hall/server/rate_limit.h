// Submissions a client address may make: a bucket per address that refills at a steady rate.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zorbles::hall {

class RateLimit {
 public:
  using Clock = std::chrono::steady_clock;
  // `perMinute` requests a minute, at most that many at once.
  explicit RateLimit(int perMinute);
  // Takes one request from the address's bucket; false when the bucket is empty.
  bool Allow(const std::string& address, Clock::time_point now);
  std::size_t AddressesHeld() const;

 private:
  struct Bucket {
    double tokens;
    Clock::time_point filled;
  };
  void ForgetFullBuckets(Clock::time_point now);

  double capacity_;
  double perSecond_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace zorbles::hall
