#include "platform/app/HeadlessApp.h"

#include <chrono>
#include <cmath>

#include "platform/scene/Scene.h"

const FrameStats& HeadlessApp::Run(const HeadlessRun& run) {
  // Count whole frames up front so accumulated float error never adds or drops one.
  const long frames = run.frameTime > 0 ? long(std::llround(run.seconds / run.frameTime)) : 0;
  _stats = FrameStats();
  _stats.Reserve(size_t(std::max(0L, frames)));
  using Clock = std::chrono::steady_clock;
  for (long i = 0; i < frames; ++i) {
    const auto start = Clock::now();
    _scene.Step(run.frameTime);
    _stats.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (run.afterStep) run.afterStep();
    if (run.keepGoing && !run.keepGoing()) break;
  }
  return _stats;
}
