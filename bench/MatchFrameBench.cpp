// Drawing a frame of the 25-participant meadow match: the seeded headless scene (the same one
// `vantrel --headless --env meadow --autopilot --seed 1` plays), stepped for two minutes of
// game time, every frame drawn by the null backend, which walks the draw list as the GLES 2
// backend does and counts the same costs.
//
// One iteration is one frame; its time is the CPU time of building the frame's draw list
// (walking the renderers, sorting, batching, writing dynamic geometry). Counters: draw calls
// and vertices uploaded per frame (mean and worst), the worst build time, and the meshes
// uploaded in frames where no territory changed. Goals: at most 60 draw calls, no upload in
// such frames, 0.3 ms mean build. No library does this job for us, so there is no peer.
#include <benchmark/benchmark.h>

#include "FreshGame.h"

#include <filesystem>

#include "FreshGame.h"
#include "game/GameManager.h"
#include "main/GameScene.h"
#include "main/HeadlessMatch.h"
#include "main/RenderStatsRecorder.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFrames = 120 * 60;

void MatchFrame_Vantrel(benchmark::State& state) {
  FreshGame("vantrel-match-frame-bench");
  Scene scene;
  BuildGameScene(scene);
  if (GameManager* game = GameManager::api()) game->isFinishIntro = game->isShowedQuestIntro = true;
  LaunchOptions options;
  options.env = "meadow";
  options.autopilot = true;
  PrepareHeadlessMatch(scene, options);
  RenderSystem& render = scene.System<RenderSystem>();
  render.drawEachFrame = true;  // the null backend: everything up to the GPU

  RenderStatsRecorder figures;
  for (auto _ : state) {
    scene.Step(kFrameSeconds);
    StartMatchWhenUp(options);
    figures.AfterFrame(render.stats());
    state.SetIterationTime(render.stats().buildMilliseconds / 1000.0);
  }
  const Json f = figures.Summary();
  state.counters["draw_calls_mean"] = f["draw_calls_mean"].get<double>();
  state.counters["draw_calls_max"] = f["draw_calls_max"].get<double>();
  state.counters["vertices_mean"] = f["vertices_uploaded_mean"].get<double>();
  state.counters["vertices_max"] = f["vertices_uploaded_max"].get<double>();
  state.counters["build_ms_max"] = f["frame_build_ms_max"].get<double>();
  state.counters["idle_frame_uploads"] = f["mesh_uploads_idle_frames"].get<double>();
}
}  // namespace

BENCHMARK(MatchFrame_Vantrel)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
