// Clock: the app's two clocks, each a function the app driver (or a test) installs.
//
// - MonotonicSeconds: seconds since start-up that never go back and keep counting while the
//   app is out of focus or a frame stalls. Countdowns, refills and video waits read it
//   (through Time::realtimeSinceStartup). Default: the steady clock from the first call.
// - WallMilliseconds: the calendar clock, milliseconds since 1970-01-01 00:00 UTC, for date
//   numbers. Default: the system clock. It may jump (the player sets the phone's clock).
//
// Frame thread only.
#pragma once

#include <cstdint>
#include <functional>

namespace Clock {
double MonotonicSeconds();
int64_t WallMilliseconds();
void SetMonotonic(std::function<double()> seconds);    // empty: back to the steady clock
void SetWall(std::function<int64_t()> milliseconds);   // empty: back to the system clock
}  // namespace Clock

// A clock set by hand: tests and the headless driver install it and move it themselves.
struct ManualClock {
  double seconds = 0;        // monotonic
  int64_t wallMs = 0;        // calendar, Unix milliseconds

  void Install() {
    Clock::SetMonotonic([this] { return seconds; });
    Clock::SetWall([this] { return wallMs; });
  }
  static void Uninstall() {
    Clock::SetMonotonic({});
    Clock::SetWall({});
  }
  // Both clocks move on together, as they do on a device.
  void Advance(double bySeconds) {
    seconds += bySeconds;
    wallMs += int64_t(bySeconds * 1000.0 + (bySeconds >= 0 ? 0.5 : -0.5));
  }
};
