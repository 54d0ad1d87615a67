#include "platform/core/Random.h"

namespace {
// xoshiro256** seeded through splitmix64: small state, fast, same bits on every platform.
uint64_t g_state[4];

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Seeder {
  Seeder() { Random::InitState(0x5EEDu); }
} g_seeder;
}  // namespace

namespace Random {
void InitState(uint64_t seed) {
  for (uint64_t& s : g_state) s = SplitMix(seed);
}

uint64_t Next() {
  const uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
  const uint64_t t = g_state[1] << 17;
  g_state[2] ^= g_state[0];
  g_state[3] ^= g_state[1];
  g_state[1] ^= g_state[2];
  g_state[0] ^= g_state[3];
  g_state[2] ^= t;
  g_state[3] = Rotl(g_state[3], 45);
  return result;
}

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
  return int(int64_t(minInclusive) + int64_t(Next() % span));
}

float value() {
  // 24 bits give every float in [0, 1] a step of 2^-24, and 1 itself is reachable.
  return float(Next() >> 40) / float((1u << 24) - 1);
}

float Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}
}  // namespace Random
