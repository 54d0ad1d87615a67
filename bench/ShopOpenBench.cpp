// Opening the skin shop: the frame in which the shop panel appears, from the press to the
// frame's draw list built (the tab's items made, their icons looked up, the turning car's
// picture drawn, the canvas laid out and drawn by the null backend). Each iteration opens the
// car tab of a closed shop; closing it again is not timed. The first opening of a run also
// draws every icon once (counted apart as first_open_ms). Goal: 4 ms in the release build.
// No library does this job for us, so there is no peer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "FreshGame.h"
#include "main/GameScene.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "ui/ShopController.h"
#include "ui/UIManager.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;

void ShopOpenFrame_Vantrel(benchmark::State& state) {
  FreshGame("vantrel-shop-bench");
  Scene scene;
  BuildGameScene(scene);
  RenderSystem& render = scene.System<RenderSystem>();
  render.drawEachFrame = true;
  for (int i = 0; i < 10; ++i) scene.Step(kFrameSeconds);  // the home screen is up
  ShopController* shop = UIManager::Instance ? UIManager::Instance->references.shop.get() : nullptr;
  if (!shop) {
    state.SkipWithError("no shop");
    return;
  }
  using Clock = std::chrono::steady_clock;
  const auto open = [&] {
    const auto t0 = Clock::now();
    shop->showShop(0);
    scene.Step(kFrameSeconds);
    return std::chrono::duration<double>(Clock::now() - t0).count();
  };
  const double first = open();
  shop->closeShop();
  scene.Step(kFrameSeconds);
  double worst = 0;
  for (auto _ : state) {
    const double seconds = open();
    worst = std::max(worst, seconds);
    state.SetIterationTime(seconds);
    shop->closeShop();
    scene.Step(kFrameSeconds);
  }
  state.counters["first_open_ms"] = first * 1000;
  state.counters["worst_ms"] = worst * 1000;
  state.counters["goal_ms"] = 4;
}
BENCHMARK(ShopOpenFrame_Vantrel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
}  // namespace
