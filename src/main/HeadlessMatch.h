// HeadlessMatch: a match without a window. Starts a match as soon as the game is up (with the
// autopilot steering the human when asked; or stays home with the bots roaming), steps fixed
// frames and prints the summary: the ranking, the human's result and the counts of the run,
// what the player keeps (coins, lives, best share, read back from the store), the start-up
// time, and with --render-stats what drawing every frame off-screen cost. --screen opens a
// panel once the game is up; the consent panel is passed over otherwise.
#pragma once

#include <chrono>

#include "main/LaunchOptions.h"

class Scene;

// startup_ms in the summary counts from `processStart` to the first frame built.
int RunHeadlessMatch(Scene& scene, const LaunchOptions& options,
                     std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now());

// The pieces of a run, shared with the benchmarks so they measure the same seeded scene.
void PrepareHeadlessMatch(Scene& scene, const LaunchOptions& options);  // once, on a built scene
void StartMatchWhenUp(const LaunchOptions& options);  // after each step: the match starts once the game is up
