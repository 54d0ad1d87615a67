// HeadlessMatch: a match without a window. Starts a match as soon as the game is up (with the
// autopilot steering the human when asked; or stays home with the bots roaming), steps fixed
// frames and prints the summary: the ranking, the human's result and the counts of the run,
// and with --render-stats what drawing every frame off-screen cost.
#pragma once

#include "main/LaunchOptions.h"

class Scene;

int RunHeadlessMatch(Scene& scene, const LaunchOptions& options);

// The pieces of a run, shared with the benchmarks so they measure the same seeded scene.
void PrepareHeadlessMatch(Scene& scene, const LaunchOptions& options);  // once, on a built scene
void StartMatchWhenUp(const LaunchOptions& options);  // after each step: the match starts once the game is up
