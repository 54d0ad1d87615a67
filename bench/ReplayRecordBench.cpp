// What recording a replay costs: the seeded 25-participant meadow match with the human on the
// autopilot (as bench/match.sh plays it), two minutes of 1/60-s frames, played with and
// without a recorder. Counters:
//   frame_ms_plain / frame_ms_recorded  mean step time of each run (the recorded run rounds the
//                                       axes, so it is its own, equally busy match);
//   record_ms                           mean time of the recorder's work per frame (its frame
//                                       entry, the once-a-second territory hash);
//   ratio                               record_ms / frame_ms_recorded. Goal: at most 0.02.
//   ratio_whole                         frame_ms_recorded / frame_ms_plain, for the record.
// ReplayWindowSize: the same arena for five minutes, the human steered as a finger drags the
// stick, stepped as the window steps a recorded match (clocks on the millisecond grid, 16 or 17 ms a frame at 60 Hz, a late frame now and
// then, the calendar clock a millisecond off at times), in a fresh data folder and then again
// with the bot records the first left. Counters: window_bytes_fresh, window_bytes_kept_records
// (the replay files), kept_records_bytes (that botData). Goal: at most 65536 each. The run
// goes on past the human's end, when every bot made borrows a record, so it keeps more of
// them than a window match, which ends there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "game/GameManager.h"
#include "main/GameScene.h"
#include "main/HeadlessMatch.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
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
// A player's drag on the stick: a new heading every half second or so, turned to over a few
// frames (the autopilot's stick jumps every frame, as no finger does).
class DraggedStick : public Component {
public:
  uint32_t rng = 1;
  void Update() override {
    Joystick* stick = Input::joystick();
    if (!stick) return;
    rng = rng * 1664525u + 1013904223u;
    if (_frames++ % 31 == 0) _target = float(rng % 6283) / 1000.0f;
    float turn = std::remainder(_target - _angle, 6.2831853f);
    _angle += std::clamp(turn, -0.08f, 0.08f);
    stick->ForceDirection({std::cos(_angle), std::sin(_angle)});
  }

private:
  int _frames = 0;
  float _angle = 0, _target = 0;
};

// Window-style frames: the frame time is the clocks' step on the millisecond grid.
size_t WindowMatchBytes(const std::filesystem::path& data, uint64_t seed) {
  Random::InitState(seed);
  AppData::SetFolder(data.string());
  ReplayRecorder recorder;
  PlayerPrefs::Install(recorder.WrapStore(MakeMemoryPreferenceStore()));
  ManualClock clock{3600.0, 1798000000000};
  clock.Install();
  Replay start;
  start.seed = seed;
  start.environment = "meadow";
  recorder.Begin(start);
  uint32_t rng = uint32_t(seed) * 2654435761u;
  auto next = [&rng] { return rng = rng * 1664525u + 1013904223u; };
  {
    Scene scene;
    BuildGameScene(scene);
    if (GameManager* game = GameManager::api()) game->isFinishIntro = game->isShowedQuestIntro = true;
    scene.CreateObject("DraggedStick")->AddComponent<DraggedStick>()->rng = uint32_t(seed);
    LaunchOptions options;
    options.env = "meadow";
    PrepareHeadlessMatch(scene, options);
    int64_t ms = int64_t(clock.seconds * 1000);
    for (int n = 1; n <= 5 * 60 * 60; ++n) {
      const int64_t due = 3600000 + int64_t(n) * 1000 / 60 + (next() % 97 == 0 ? 9 : 0);
      const int64_t step = std::max<int64_t>(1, due - ms);
      ms += step;
      clock.seconds = double(ms) / 1000.0;
      clock.wallMs += step + (next() % 5 == 0 ? 1 : 0) - (next() % 5 == 0 ? 1 : 0);
      const float dt = float(double(step) / 1000.0);
      scene.Step(dt);
      recorder.EndFrame(dt);
      StartMatchWhenUp(options);
    }
    recorder.Finish("{}");
  }
  ManualClock::Uninstall();
  return ReplayFile::Encode(recorder.result()).size();
}

void ReplayWindowSize_Vantrel(benchmark::State& state) {
  Log::SetQuiet(true);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "vantrel-replay-window-bench";
  size_t fresh = 0, kept = 0, records = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    fresh = WindowMatchBytes(data, 3);
    std::error_code ec;
    records = size_t(std::filesystem::file_size(data / "botData", ec));
    kept = WindowMatchBytes(data, 4);
  }
  state.counters["window_bytes_fresh"] = double(fresh);
  state.counters["window_bytes_kept_records"] = double(kept);
  state.counters["kept_records_bytes"] = double(records);
}
}  // namespace

BENCHMARK(ReplayWindowSize_Vantrel)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(ReplayRecording_Vantrel)->Iterations(1)->Unit(benchmark::kSecond);
