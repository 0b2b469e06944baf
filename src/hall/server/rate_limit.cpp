/*
 * Token buckets, one per address and all under one mutex: a request first earns the tokens for the
 * time since the bucket was last filled, then spends one or is turned away.
 */
#include "hall/server/rate_limit.h"

#include <algorithm>

namespace zorbles::hall {

namespace {

// Past this many addresses, buckets that have filled again are dropped, so a spread of
// addresses cannot grow the map without end.
constexpr std::size_t kAddressesBeforePruning = 10000;

}  // namespace

RateLimit::RateLimit(int perMinute)
    : capacity_(std::max(1, perMinute)), perSecond_(std::max(1, perMinute) / 60.0) {}

bool RateLimit::Allow(const std::string& address, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= kAddressesBeforePruning) ForgetFullBuckets(now);
  // A new address starts full. At 30 a minute, 30 requests pass at once, then one every two
  // seconds.
  auto [place, isNew] = buckets_.try_emplace(address, Bucket{capacity_, now});
  Bucket& bucket = place->second;
  if (!isNew) {
    const double seconds = std::chrono::duration<double>(now - bucket.filled).count();
    bucket.tokens = std::min(capacity_, bucket.tokens + std::max(0.0, seconds) * perSecond_);
    // Never moved back, so an older `now` cannot earn the same seconds twice.
    bucket.filled = std::max(bucket.filled, now);
  }
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

std::size_t RateLimit::AddressesHeld() const {
  std::lock_guard lock(mutex_);
  return buckets_.size();
}

// Call with mutex_ held. A forgotten address starts full again, so it loses nothing.
void RateLimit::ForgetFullBuckets(Clock::time_point now) {
  std::erase_if(buckets_, [&](const auto& item) {
    const double seconds = std::chrono::duration<double>(now - item.second.filled).count();
    return item.second.tokens + seconds * perSecond_ >= capacity_;
  });
}

}  // namespace zorbles::hall
