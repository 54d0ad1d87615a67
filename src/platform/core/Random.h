// Random: the game's one seeded generator. With a seed and a fixed frame time a headless run
// is exactly reproducible, so nothing in the game may draw from another source. The mapping
// from raw bits to ranges is ours (not <random>'s distributions), so desktop and web builds
// draw the same numbers.
#pragma once

#include <cstdint>

namespace Random {
void InitState(uint64_t seed);       // restarts the sequence
int Range(int minInclusive, int maxExclusive);  // min when max <= min
float Range(float minInclusive, float maxInclusive);
float value();                       // uniform in [0, 1]
uint64_t Next();                     // 64 raw bits
}  // namespace Random
