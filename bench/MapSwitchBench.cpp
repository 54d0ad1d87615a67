// Switching the arena to each authored map: the outline, the ear-clipped ground mesh and its
// shadow, the border ring collider and the pathfinding grid resized and scanned, as the maps
// manager does when the player picks a map. One benchmark per map; the goal is 5 ms for each.
// No library does this job for us, so there is no peer.
#include <benchmark/benchmark.h>

#include "FreshGame.h"
#include "game/MapsManager.h"
#include "main/GameScene.h"
#include "platform/scene/Scene.h"

namespace {
void MapSwitch(benchmark::State& state) {
  FreshGame("vantrel-map-switch-bench");
  Scene scene;
  BuildGameScene(scene);
  MapsManager& maps = *MapsManager::Instance;
  const int index = int(state.range(0));
  if (index >= int(maps.GetLevelList().size())) {
    state.SkipWithError("no such map");
    return;
  }
  state.SetLabel(maps.GetLevelList()[size_t(index)].name + ", " +
                 std::to_string(maps.GetLevelList()[size_t(index)].m_Points.size()) + " points");
  for (auto _ : state) {
    maps.SetCurrentLevel(index);
    state.PauseTiming();
    maps.SetCurrentLevel(-1);
    scene.Step(1.0f / 60.0f);  // the replaced shadow copies go at the end of a frame
    state.ResumeTiming();
  }
  state.counters["goal_ms"] = 5;
}
BENCHMARK(MapSwitch)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
}  // namespace
