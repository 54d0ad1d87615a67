// CutLineQuery: what cutting a territory asks of the physics. The victim, a concave outline of
// 3 000 vertices, sits alone on layer 31 among 24 other territories; a capturer's path of
// 1 000 cutting points (0.3 units apart, wandering through it) is walked pair by pair with a
// line query restricted to layer 31, through the game's query API. One iteration is the whole
// path: 999 queries.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float kTau = 6.2831853f;

std::vector<Vec2> Wobbly(Vec2 c, float r0, int n, float phase) {
  std::vector<Vec2> pts;
  for (int k = 0; k < n; ++k) {
    const float a = kTau * float(k) / float(n);
    const float r = r0 * (1 + 0.25f * std::sin(5 * a + phase) + 0.08f * std::sin(17 * a));
    pts.push_back(c + r * Vec2(std::cos(a), std::sin(a)));
  }
  return pts;
}

void CutLineQuery(benchmark::State& state) {
  Scene scene;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(0, 1);
  for (int i = 0; i < 25; ++i) {
    GameObject* zone = scene.CreateObject("Zone2DCollider");
    zone->tag = "Zone";
    zone->layer = i == 12 ? 31 : 13;  // the victim in the middle
    auto* poly = zone->AddComponent<PolygonCollider2D>();
    poly->SetTrigger(true);
    const Vec2 c{-72.0f + 36.0f * float(i % 5), -72.0f + 36.0f * float(i / 5)};
    poly->SetPoints(Wobbly(c, 14, i == 12 ? 3000 : 800, u(rng) * kTau));
  }
  // The cutting path: from the left of the victim, wandering right through it and beyond.
  std::vector<Vec2> path{{-30, -3}};
  float heading = 0;
  for (int k = 1; k < 1000; ++k) {
    heading = 0.9f * heading + (u(rng) - 0.5f) * 0.5f;
    path.push_back(path.back() + 0.3f * Vec2(std::cos(heading), std::sin(heading) * 0.6f));
  }
  size_t hits = 0;
  for (auto _ : state) {
    for (size_t k = 0; k + 1 < path.size(); ++k)
      if (Physics2D::Linecast(path[k], path[k + 1], 1u << 31)) ++hits;
  }
  state.counters["hits/path"] = double(hits) / double(state.iterations());
  state.counters["time/query"] =
      benchmark::Counter(double(state.iterations()) * 999, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(CutLineQuery)->Unit(benchmark::kMicrosecond);
