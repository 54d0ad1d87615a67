#include "common/WallClock.h"

#include <chrono>
#include <optional>

namespace {
std::optional<int64_t> g_fixed;
}

namespace WallClock {
int64_t NowMilliseconds() {
  if (g_fixed) return *g_fixed;
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
void Fix(int64_t unixMilliseconds) { g_fixed = unixMilliseconds; }
void Release() { g_fixed.reset(); }
}  // namespace WallClock
