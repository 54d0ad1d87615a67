#include "platform/app/HeadlessApp.h"

#include <chrono>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/scene/Scene.h"

const FrameStats& HeadlessApp::Run(const HeadlessRun& run) {
  // Count whole frames up front so accumulated float error never adds or drops one.
  const long frames = run.frameTime > 0 ? long(std::llround(run.seconds / run.frameTime)) : 0;
  _stats = FrameStats();
  _stats.Reserve(size_t(std::max(0L, frames)));
  // The app's clocks follow the simulated frames (both from where they stand now), so
  // countdowns and refills see the run's time and a seed gives the same run.
  ManualClock simulated{Clock::MonotonicSeconds(), Clock::WallMilliseconds()};
  simulated.Install();
  using Steady = std::chrono::steady_clock;
  for (long i = 0; i < frames; ++i) {
    simulated.Advance(run.frameTime);
    const auto start = Steady::now();
    _scene.Step(run.frameTime);
    _stats.Add(std::chrono::duration<double, std::milli>(Steady::now() - start).count());
    if (run.afterStep) run.afterStep();
    if (run.keepGoing && !run.keepGoing()) break;
  }
  ManualClock::Uninstall();
  return _stats;
}
