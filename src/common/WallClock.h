// WallClock: the device's calendar clock, as milliseconds since 1970-01-01 00:00 UTC (the
// wall half of platform/core/Clock).
//
// Everything that reads "now" for dates (lives refill, daily reward, once-a-day tests) goes
// through here, so a headless run or a test can fix the moment and reproduce a day change.
#pragma once

#include <cstdint>

namespace WallClock {
int64_t NowMilliseconds();           // the fixed moment when one is set, else the system clock
void Fix(int64_t unixMilliseconds);  // from now on Now is this moment (until Release)
void Release();                      // back to the system clock
}  // namespace WallClock
