/*
 * Passes straight through to Clock's wall time; fixing it installs a function returning one
 * captured moment.
 */
#include "common/WallClock.h"

#include "platform/core/Clock.h"

namespace WallClock {
int64_t NowMilliseconds() { return Clock::WallMilliseconds(); }
void Fix(int64_t unixMilliseconds) {
  Clock::SetWall([unixMilliseconds] { return unixMilliseconds; });
}
void Release() { Clock::SetWall({}); }
}  // namespace WallClock
