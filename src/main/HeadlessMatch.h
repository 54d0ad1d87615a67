// HeadlessMatch: a match without a window. Starts a match as soon as the game is up (with the
// autopilot steering the human when asked; or stays home with the bots roaming), steps fixed
// frames and prints the summary: the ranking, the human's result and the counts of the run,
// what the player keeps (coins, lives, best share, read back from the store), the start-up
// time, and with --render-stats what drawing every frame off-screen cost. --screen opens a
// panel once the game is up; the consent panel is passed over otherwise.
#pragma once

#include <chrono>

#include "main/LaunchOptions.h"
#include "platform/core/Json.h"

class FrameStats;
class Scene;
class ReplayControls;
class ReplayPlayer;
class ReplayRecorder;

// With a recorder, every frame is recorded and the replay finished with the summary (the
// caller saves it); with a player, the frames come from the replay instead of fixed steps.
// With controls, the replay bar shows over the hub once the game is up.
struct HeadlessReplay {
  ReplayRecorder* recorder = nullptr;
  ReplayPlayer* player = nullptr;
  const ReplayControls* controls = nullptr;
};

// startup_ms in the summary counts from `processStart` to the first frame built.
int RunHeadlessMatch(Scene& scene, const LaunchOptions& options,
                     std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now(),
                     HeadlessReplay replay = {});
// The summary's figures that do not depend on the machine (what a replay must reproduce).
Json DeterministicSummary(const Json& summary);

// The human's result, kept up to date while it lives (Track after every step): its object
// goes with its final death.
struct HumanResult {
  bool alive = false;
  float share = 0;         // percent
  int kills = 0;
  int bestStreak = 0;      // longest kill streak
  float secondsAtTop = 0;  // seconds ranked first
  bool revived = false;    // came back once by the revive video

  void Track();
};

// The summary a run prints, from the scene as it stands after its last frame: `allFrames` the
// step costs of every frame, the match's own counted from `matchStartFrame`.
Json MatchSummary(const LaunchOptions& options, const FrameStats& allFrames, size_t matchStartFrame,
                  const HumanResult& human, double wallSeconds, double firstFrameMs);

// The pieces of a run, shared with the benchmarks so they measure the same seeded scene.
void PrepareHeadlessMatch(Scene& scene, const LaunchOptions& options);  // once, on a built scene
void StartMatchWhenUp(const LaunchOptions& options);  // after each step: the match starts once the game is up
// After each step: once the game is up the asked screen opens (or the consent panel is passed
// over), then the match starts as StartMatchWhenUp does. A replay follows the same flow.
void FollowHeadlessFlow(const LaunchOptions& options, bool& screenOpened);
