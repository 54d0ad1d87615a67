/*
 * Buckets refill only when they are looked at: Allow works out the tokens due since the last
 * visit, stores them and then takes one if it can.
 */
#include "server/RateLimiter.h"

#include <algorithm>

RateLimiter::RateLimiter(double burst, double perMinute, Clock nowMs)
    : _burst(burst), _perMs(perMinute / 60000.0), _now(std::move(nowMs)) {}

double RateLimiter::Refilled(const Bucket& bucket, int64_t now) const {
  // At 30 a minute, 2000 ms give back 1 token. A `now` read before another thread's update counts
  // as 0 elapsed.
  return std::min(_burst, bucket.tokens + double(std::max<int64_t>(0, now - bucket.updatedMs)) * _perMs);
}

bool RateLimiter::Allow(const std::string& address) {
  const int64_t now = _now();
  std::lock_guard<std::mutex> hold(_lock);
  auto it = _buckets.find(address);
  if (it == _buckets.end()) {
    if (_buckets.size() >= kMaxAddresses) {
      // Runs only at the cap, as it walks the whole map.
      std::erase_if(_buckets, [&](const auto& entry) { return Refilled(entry.second, now) >= _burst; });
      if (_buckets.size() >= kMaxAddresses) return false;
    }
    it = _buckets.emplace(address, Bucket{_burst, now}).first;
  }
  Bucket& bucket = it->second;
  bucket.tokens = Refilled(bucket, now);
  bucket.updatedMs = now;
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}
