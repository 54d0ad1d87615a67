// HeadlessApp: the game without a window. Steps a scene with a fixed frame time for a given
// span of game-loop time, measuring the wall time of each step; with a seed and a fixed frame
// time a run is exactly reproducible. While it runs, the app's clocks (platform/core/Clock)
// advance by the frame time per step; afterwards the default clocks are back.
#pragma once

#include <functional>

#include "platform/app/FrameStats.h"

class Scene;

struct HeadlessRun {
  double seconds = 60;             // span of unscaled frame time to simulate
  float frameTime = 1.0f / 60.0f;  // seconds per step
  std::function<bool()> keepGoing; // checked after every step; empty: run the whole span
  std::function<void()> afterStep; // e.g. an off-screen capture at a chosen moment
};

class HeadlessApp {
public:
  explicit HeadlessApp(Scene& scene) : _scene(scene) {}
  const FrameStats& Run(const HeadlessRun& run);  // returns the measured frames

private:
  Scene& _scene;
  FrameStats _stats;
};
