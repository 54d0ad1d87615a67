// Physics step, us beside Box2D 2.4 on the same workload (PhysicsScenario), in the same run.
//
// - PhysicsStep: the trails' points are replaced every second step, as moving participants'
//   trails are. Ours: EdgeCollider points set again (edge bins rebuilt). Box2D: the chain
//   sensor fixture destroyed and created again (it has no way to change a chain's points).
// - PhysicsStepStaticTrails: the same with the trails left in place.
// Box2D gets the territories triangulated into sensor fixtures, built once: ear clipping that
// takes every other ear on each round of the outline, so that triangles stay local (a fan or
// a sweep would put thousands of slivers under one circle); the border as two chain loops (one-sided, wound so
// that they face the arena); trails as chain sensors (no radius: Box2D edges have none). Its
// circles share a negative group so that, like ours, participants do not collide with each
// other. One iteration is one step of 1/60 s; counters give the trigger events per step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "PhysicsScenario.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

const PhysicsScenario& Scenario() {
  static const PhysicsScenario s = PhysicsScenario::Make();
  return s;
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Ear clipping by rounds: each round walks the outline and clips every ear whose neighbour was
// not clipped in that round, so the first round's triangles join neighbouring vertices, the
// next round's every other one, and so on.
std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> ring) {
  double area2 = 0;
  for (size_t i = 0; i < ring.size(); ++i) area2 += Cross(ring[i], ring[(i + 1) % ring.size()]);
  if (area2 < 0) std::reverse(ring.begin(), ring.end());
  std::vector<std::array<Vec2, 3>> out;
  auto isEar = [&](size_t i) {
    const size_t m = ring.size();
    const Vec2 a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
    if (Cross(b - a, c - b) <= 0) return false;  // reflex or flat
    const Vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
    for (size_t k = 0; k < m; ++k) {
      const Vec2 p = ring[k];
      if (k == i || p == a || p == c || p.x < lo.x || p.y < lo.y || p.x > hi.x || p.y > hi.y) continue;
      if (Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0) return false;
    }
    return true;
  };
  std::vector<char> clipped;
  while (ring.size() > 3) {
    const size_t m = ring.size();
    clipped.assign(m, 0);
    bool any = false;
    for (size_t i = 0; i < m; ++i) {
      if (clipped[(i + m - 1) % m] || clipped[(i + 1) % m] || !isEar(i)) continue;
      out.push_back({ring[(i + m - 1) % m], ring[i], ring[(i + 1) % m]});
      clipped[i] = any = true;
    }
    if (!any) break;  // not a simple outline: keep what was clipped
    size_t w = 0;
    for (size_t i = 0; i < m; ++i)
      if (!clipped[i]) ring[w++] = ring[i];
    ring.resize(w);
  }
  if (ring.size() == 3) out.push_back({ring[0], ring[1], ring[2]});
  return out;
}

const std::vector<std::vector<std::array<Vec2, 3>>>& TerritoryTriangles() {
  static const auto all = [] {
    std::vector<std::vector<std::array<Vec2, 3>>> t;
    for (const auto& outline : Scenario().territories) {
      t.push_back(Triangulate(outline));
      double outlineArea = 0, sum = 0;
      for (size_t i = 0; i < outline.size(); ++i) outlineArea += 0.5 * Cross(outline[i], outline[(i + 1) % outline.size()]);
      for (const auto& tri : t.back()) sum += 0.5 * Cross(tri[1] - tri[0], tri[2] - tri[0]);
      if (std::abs(std::abs(outlineArea) - sum) > 1e-3 * std::abs(outlineArea))
        std::fprintf(stderr, "bench: a territory's triangles cover %.1f of %.1f\n", sum, std::abs(outlineArea));
    }
    return t;
  }();
  return all;
}

// ---------------------------------------------------------------------------------------------
// Ours

struct VantrelScene {
  PhysicsWorld world;
  std::vector<int> trails, bodies;
  std::vector<float> headings;
  std::vector<Vec2> scratch;
  int steps = 0;
  uint32_t serial = 0;

  VantrelScene() {
    const PhysicsScenario& s = Scenario();
    const int ring = world.CreateCollider(++serial);
    std::vector<Vec2> ringPoints = s.ringOuter;
    ringPoints.insert(ringPoints.end(), s.ringInner.begin(), s.ringInner.end());
    const int ringSizes[] = {int(s.ringOuter.size()), int(s.ringInner.size())};
    world.SetPolygon(ring, ringPoints, ringSizes);
    for (const auto& outline : s.territories) {
      const int id = world.CreateCollider(++serial);
      const int sizes[] = {int(outline.size())};
      world.SetPolygon(id, outline, sizes);
      world.SetTrigger(id, true);
      world.SetLayer(id, 13);
    }
    for (int i = 0; i < PhysicsScenario::kCount; ++i) {
      const int id = world.CreateCollider(++serial);
      s.Trail(i, 0, scratch);
      world.SetChain(id, scratch, PhysicsScenario::kTrailRadius);
      world.SetTrigger(id, true);
      trails.push_back(id);
    }
    for (int i = 0; i < PhysicsScenario::kCount; ++i) {
      const int body = world.CreateBody();
      world.body(body).position = s.starts[size_t(i)];
      const int circle = world.CreateCollider(++serial);
      world.SetCircle(circle, {0, 0}, PhysicsScenario::kBody);
      world.Attach(circle, body);
      world.SetGroup(circle, uint64_t(body) + 1);
      bodies.push_back(body);
    }
    headings = s.headings;
    world.Step(PhysicsScenario::kDt);
  }

  size_t Step(bool moveTrails) {
    const PhysicsScenario& s = Scenario();
    for (size_t i = 0; i < bodies.size(); ++i) {
      headings[i] += s.turnRates[i] * PhysicsScenario::kDt;
      world.body(bodies[i]).velocity = PhysicsScenario::kSpeed * Vec2(std::cos(headings[i]), std::sin(headings[i]));
    }
    if (moveTrails && steps % 2 == 0)
      for (size_t i = 0; i < trails.size(); ++i) {
        s.Trail(int(i), steps / 2 + 1, scratch);
        world.SetChain(trails[i], scratch, PhysicsScenario::kTrailRadius);
      }
    ++steps;
    world.Step(PhysicsScenario::kDt);
    return world.events().size();
  }
};

// ---------------------------------------------------------------------------------------------
// Box2D

struct CountingListener : b2ContactListener {
  size_t events = 0;
  void BeginContact(b2Contact*) override { ++events; }
  void EndContact(b2Contact*) override { ++events; }
};

struct Box2DScene {
  b2World world{b2Vec2(0, 0)};
  CountingListener listener;
  std::vector<b2Body*> trailBodies, bodies;
  std::vector<b2Fixture*> trailFixtures;
  std::vector<float> headings;
  std::vector<Vec2> scratch;
  std::vector<b2Vec2> points;
  int steps = 0;

  static b2Vec2 B(Vec2 p) { return {p.x, p.y}; }

  b2Fixture* AddChain(b2Body* body, const std::vector<Vec2>& pts) {
    points.clear();
    for (Vec2 p : pts) points.push_back(B(p));
    b2ChainShape chain;
    chain.CreateChain(points.data(), int32(points.size()), points.front(), points.back());
    b2FixtureDef def;
    def.shape = &chain;
    def.isSensor = true;
    return body->CreateFixture(&def);
  }

  Box2DScene() {
    const PhysicsScenario& s = Scenario();
    world.SetContactListener(&listener);
    b2BodyDef staticDef;
    b2Body* ring = world.CreateBody(&staticDef);
    {  // both loops wound clockwise: one-sided chains then face inwards, the hole's to the arena
      points.clear();
      for (auto it = s.ringInner.rbegin(); it != s.ringInner.rend(); ++it) points.push_back(B(*it));
      b2ChainShape inner;
      inner.CreateLoop(points.data(), int32(points.size()));
      ring->CreateFixture(&inner, 0);
      points.clear();
      for (Vec2 p : s.ringOuter) points.push_back(B(p));
      b2ChainShape outer;
      outer.CreateLoop(points.data(), int32(points.size()));
      ring->CreateFixture(&outer, 0);
    }
    for (const auto& triangles : TerritoryTriangles()) {
      b2Body* zone = world.CreateBody(&staticDef);
      for (const auto& t : triangles) {
        // Box2D refuses slivers (its centroid needs some area): they are left out.
        if (0.5f * Cross(t[1] - t[0], t[2] - t[0]) < 1e-5f) continue;
        b2Vec2 tri[3] = {B(t[0]), B(t[1]), B(t[2])};
        b2PolygonShape shape;
        shape.Set(tri, 3);
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = true;
        zone->CreateFixture(&def);
      }
    }
    for (int i = 0; i < PhysicsScenario::kCount; ++i) {
      b2Body* trail = world.CreateBody(&staticDef);
      s.Trail(i, 0, scratch);
      trailFixtures.push_back(AddChain(trail, scratch));
      trailBodies.push_back(trail);
    }
    for (int i = 0; i < PhysicsScenario::kCount; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = B(s.starts[size_t(i)]);
      def.fixedRotation = true;
      b2Body* body = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = PhysicsScenario::kBody;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.density = 1;
      fd.friction = 0;
      fd.filter.groupIndex = -1;
      body->CreateFixture(&fd);
      bodies.push_back(body);
    }
    headings = s.headings;
    world.Step(PhysicsScenario::kDt, 8, 3);
  }

  size_t Step(bool moveTrails) {
    const PhysicsScenario& s = Scenario();
    listener.events = 0;
    for (size_t i = 0; i < bodies.size(); ++i) {
      headings[i] += s.turnRates[i] * PhysicsScenario::kDt;
      bodies[i]->SetLinearVelocity(B(PhysicsScenario::kSpeed * Vec2(std::cos(headings[i]), std::sin(headings[i]))));
    }
    if (moveTrails && steps % 2 == 0)
      for (size_t i = 0; i < trailBodies.size(); ++i) {
        trailBodies[i]->DestroyFixture(trailFixtures[i]);
        s.Trail(int(i), steps / 2 + 1, scratch);
        trailFixtures[i] = AddChain(trailBodies[i], scratch);
      }
    ++steps;
    world.Step(PhysicsScenario::kDt, 8, 3);
    return listener.events;
  }
};

template <class SceneT> void RunSteps(benchmark::State& state, bool moveTrails) {
  SceneT scene;
  size_t events = 0;
  for (auto _ : state) events += scene.Step(moveTrails);
  state.counters["events/step"] = benchmark::Counter(double(events) / double(state.iterations()));
}

void PhysicsStepVantrel(benchmark::State& state) { RunSteps<VantrelScene>(state, true); }
void PhysicsStepBox2D(benchmark::State& state) { RunSteps<Box2DScene>(state, true); }
void StaticTrailsVantrel(benchmark::State& state) { RunSteps<VantrelScene>(state, false); }
void StaticTrailsBox2D(benchmark::State& state) { RunSteps<Box2DScene>(state, false); }

}  // namespace

BENCHMARK(PhysicsStepVantrel)->Name("PhysicsStep/Vantrel")->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepBox2D)->Name("PhysicsStep/Box2D")->Unit(benchmark::kMicrosecond);
BENCHMARK(StaticTrailsVantrel)->Name("PhysicsStepStaticTrails/Vantrel")->Unit(benchmark::kMicrosecond);
BENCHMARK(StaticTrailsBox2D)->Name("PhysicsStepStaticTrails/Box2D")->Unit(benchmark::kMicrosecond);
