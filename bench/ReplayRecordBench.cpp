// What recording a replay costs: the seeded 25-participant meadow match with the human on the
// autopilot (as bench/match.sh plays it), two minutes of 1/60-s frames, played with and
// without a recorder. Counters:
//   frame_ms_plain / frame_ms_recorded  mean step time of each run (the recorded run rounds the
//                                       axes, so it is its own, equally busy match);
//   record_ms                           mean time of the recorder's work per frame (its frame
//                                       entry, the once-a-second territory hash);
//   ratio                               record_ms / frame_ms_recorded. Goal: at most 0.02.
//   ratio_whole                         frame_ms_recorded / frame_ms_plain, for the record.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "game/GameManager.h"
#include "main/GameScene.h"
#include "main/HeadlessMatch.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFrames = 120 * 60;

struct Costs {
  double stepMs = 0, recordMs = 0;
  size_t bytes = 0;
};

Costs PlayMatch(bool record) {
  using Steady = std::chrono::steady_clock;
  Random::InitState(1);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "vantrel-replay-record-bench";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  AppData::SetFolder(data.string());
  ReplayRecorder recorder;
  PlayerPrefs::Install(recorder.WrapStore(MakeMemoryPreferenceStore()));
  ManualClock clock{0, 1798000000000};
  clock.Install();
  Replay start;
  start.seed = 1;
  start.seconds = kFrames * kFrameSeconds;
  start.environment = "meadow";
  start.autopilot = true;
  if (record) recorder.Begin(start);
  Costs costs;
  {
    Scene scene;
    BuildGameScene(scene);
    if (GameManager* game = GameManager::api()) game->isFinishIntro = game->isShowedQuestIntro = true;
    LaunchOptions options;
    options.env = "meadow";
    options.autopilot = true;
    PrepareHeadlessMatch(scene, options);
    for (int i = 0; i < kFrames; ++i) {
      clock.Advance(kFrameSeconds);
      const auto t0 = Steady::now();
      scene.Step(kFrameSeconds);
      const auto t1 = Steady::now();
      if (record) recorder.EndFrame(kFrameSeconds);
      const auto t2 = Steady::now();
      StartMatchWhenUp(options);
      costs.stepMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
      costs.recordMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
  }
  if (record) costs.bytes = ReplayFile::Encode(recorder.Finish("{}")).size();
  ManualClock::Uninstall();
  costs.stepMs /= kFrames;
  costs.recordMs /= kFrames;
  return costs;
}

void ReplayRecording_Vantrel(benchmark::State& state) {
  Log::SetQuiet(true);
  Costs plain, recorded;
  for (auto _ : state) {
    plain = PlayMatch(false);
    recorded = PlayMatch(true);
  }
  state.counters["frame_ms_plain"] = plain.stepMs;
  state.counters["frame_ms_recorded"] = recorded.stepMs;
  state.counters["record_ms"] = recorded.recordMs;
  state.counters["ratio"] = recorded.recordMs / recorded.stepMs;
  state.counters["ratio_whole"] = recorded.stepMs / plain.stepMs;
  state.counters["replay_bytes"] = double(recorded.bytes);
}
}  // namespace

BENCHMARK(ReplayRecording_Vantrel)->Iterations(1)->Unit(benchmark::kSecond);
