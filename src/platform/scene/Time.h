// Time: the clock of the running scene, advanced once per frame by Scene::Step.
//
// Game time is scaled by timeScale (0 freezes it: the tutorial pauses the match that way);
// the unscaled values keep running. realtimeSinceStartup is read from the app's monotonic
// clock (platform/core/Clock) at every step: time out of focus counts (countdowns, refills,
// the video gate). The headless driver advances that clock by its fixed frame time, so runs
// reproduce exactly.
#pragma once

struct Time {
  static inline float deltaTime = 0;            // seconds of game time this frame
  static inline float unscaledDeltaTime = 0;    // seconds of real frame time this frame
  static inline double time = 0;                // seconds of game time since the scene started
  static inline double unscaledTime = 0;        // seconds of frame time since the scene started
  static inline double realtimeSinceStartup = 0;  // seconds of the monotonic clock, never scaled
  static inline float timeScale = 1;            // 0 freezes game time
  static inline int frameCount = 0;             // frames stepped so far

  static void Reset() { deltaTime = unscaledDeltaTime = 0; time = unscaledTime = 0; timeScale = 1; frameCount = 0; }
};
