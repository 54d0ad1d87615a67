// PathRequest: one route across a radius-120 arena (the border ring, 20 obstacles, 10 trails
// of 200 points) on the grid the arena builds: 240 x 240 nodes of 2 units. One iteration is
// the search and corner merge of one request, what answering it costs; requests cycle over
// 32 seeded pairs of points on opposite sides of the arena. The grid's scan time is a counter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "platform/path/PathService.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float kTau = 6.2831853f;

void PathRequest(benchmark::State& state) {
  Scene scene;
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> u(0, 1);
  auto inArena = [&](float radius) {
    const float a = u(rng) * kTau, d = radius * std::sqrt(u(rng));
    return d * Vec2(std::cos(a), std::sin(a));
  };

  const float R = 120;
  GameObject* arena = scene.CreateObject("Playground");
  arena->tag = "DeathCollider";
  auto* ring = arena->AddComponent<PolygonCollider2D>();
  ring->SetPath(0, std::vector<Vec2>{{-R - 20, -R - 20}, {-R - 20, R + 20}, {R + 20, R + 20}, {R + 20, -R - 20}});
  std::vector<Vec2> border;
  for (int i = 1; i <= int(1 / (0.15f / R) + 1); ++i) {
    const float a = float(i) * (0.15f / (R + 0.5f)) * kTau;
    border.push_back((R + 1) * Vec2(std::cos(a), std::sin(a)));
  }
  ring->SetPath(1, border);
  for (int i = 0; i < 20; ++i) {
    GameObject* rock = scene.CreateObject("Obstacle");
    rock->tag = "Obstacle";
    const Vec2 at = inArena(90);
    rock->transform().localPosition = {at.x, at.y, 0};
    auto* box = rock->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize({3 + 4 * u(rng), 3 + 4 * u(rng)});
  }
  for (int i = 0; i < 10; ++i) {  // wandering trails of 200 points, 0.5 apart
    GameObject* t = scene.CreateObject("TrailCollider_ne" + std::to_string(i + 2));
    t->tag = "TrailCollider";
    auto* edge = t->AddComponent<EdgeCollider2D>();
    edge->SetTrigger(true);
    edge->SetEdgeRadius(0.5f);
    std::vector<Vec2> pts{inArena(80)};
    float heading = u(rng) * kTau;
    for (int k = 1; k < 200; ++k) {
      heading += (u(rng) - 0.5f) * 0.4f;
      pts.push_back(pts.back() + 0.5f * Vec2(std::cos(heading), std::sin(heading)));
    }
    edge->SetPoints(pts);
  }

  PathService& paths = scene.System<PathService>();
  paths.Resize(240, 240, 2);
  const auto scanStart = std::chrono::steady_clock::now();
  paths.Scan();
  const double scanMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - scanStart).count();

  std::vector<std::pair<Vec2, Vec2>> pairs;
  for (int i = 0; i < 32; ++i) {
    const float a = u(rng) * kTau;
    const Vec2 dir{std::cos(a), std::sin(a)};
    pairs.push_back({-105.0f * dir, 105.0f * dir + Vec2(u(rng), u(rng)) * 10.0f});
  }
  std::vector<Vec3> corners;
  size_t i = 0, failed = 0, cornerCount = 0;
  for (auto _ : state) {
    const auto& [from, to] = pairs[i++ % pairs.size()];
    if (!paths.grid().FindPath(from, to, corners)) ++failed;
    cornerCount += corners.size();
    benchmark::DoNotOptimize(corners.data());
  }
  state.counters["scan_ms"] = scanMs;
  state.counters["corners"] = double(cornerCount) / double(state.iterations());
  state.counters["no_route"] = double(failed) / double(state.iterations());
}

}  // namespace

BENCHMARK(PathRequest)->Unit(benchmark::kMicrosecond);
