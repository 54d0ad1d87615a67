/*
 * Answers each clock read from the installed function if there is one, otherwise from the standard
 * clocks. The installed functions are plain globals without a lock.
 */
#include "platform/core/Clock.h"

#include <chrono>

namespace {
std::function<double()> g_monotonic;
std::function<int64_t()> g_wall;

double SteadySinceStart() {
  using namespace std::chrono;
  // Set once and kept while another clock is installed, so coming back to this one does not
  // restart it at zero.
  static const steady_clock::time_point start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}
}  // namespace

namespace Clock {
double MonotonicSeconds() { return g_monotonic ? g_monotonic() : SteadySinceStart(); }

int64_t WallMilliseconds() {
  if (g_wall) return g_wall();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SetMonotonic(std::function<double()> seconds) { g_monotonic = std::move(seconds); }
void SetWall(std::function<int64_t()> milliseconds) { g_wall = std::move(milliseconds); }
}  // namespace Clock
