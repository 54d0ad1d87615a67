// RateLimiter: so many actions per client address, a token bucket per address.
//
// - An address starts with `burst` tokens; one action takes one; tokens come back at
//   `perMinute` a minute, up to `burst`.
// - Time is the injected monotonic clock (milliseconds), so tests step it.
// - At most kMaxAddresses buckets are kept: full buckets (the same as a new address) are
//   dropped first; when every bucket is in use a new address is refused until some refill.
// Safe from every request thread.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
public:
  static constexpr size_t kMaxAddresses = 100000;
  using Clock = std::function<int64_t()>;  // monotonic milliseconds

  RateLimiter(double burst, double perMinute, Clock nowMs);

  bool Allow(const std::string& address);  // takes a token when there is one

private:
  struct Bucket {
    double tokens;
    int64_t updatedMs;
  };
  double Refilled(const Bucket& bucket, int64_t now) const;

  double _burst, _perMs;
  Clock _now;
  std::mutex _lock;
  std::unordered_map<std::string, Bucket> _buckets;
};
