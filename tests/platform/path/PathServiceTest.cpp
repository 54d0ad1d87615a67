// PathService in a scene: nodes blocked by tagged colliders, routes answered on a later frame,
// trails that block until their cells are re-evaluated, and the error answer.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/path/PathService.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Shape.h"
#include "platform/scene/Scene.h"

namespace {

class PathScene : public ::testing::Test {
protected:
  PathScene() : paths(scene.System<PathService>()) { paths.Resize(30, 30, 2); }  // 60 x 60 units

  GameObject* Tagged(const char* name, const char* tag, Vec2 at = {0, 0}) {
    GameObject* o = scene.CreateObject(name);
    o->tag = tag;
    o->transform().localPosition = {at.x, at.y, 0};
    return o;
  }
  // Asks, steps one frame, and returns the answer.
  std::optional<Path> Ask(Vec2 from, Vec2 to) {
    std::optional<Path> answer;
    paths.StartPath({from, 0}, {to, 0}, [&](const Path& p) { answer = p; });
    scene.Step(1.0f / 60);
    return answer;
  }

  Scene scene;
  PathService& paths;
};

// Whether the corner path comes within `clearance` of the box.
bool PathTouches(const std::vector<Vec3>& corners, const Aabb& box) {
  for (size_t i = 1; i < corners.size(); ++i)
    if (box.IntersectsSegment(Vec2(corners[i - 1]), Vec2(corners[i]))) return true;
  return false;
}

}  // namespace

TEST_F(PathScene, RouteGoesAroundAnObstacleOnTheNextFrame) {
  GameObject* rock = Tagged("Rock", "Obstacle");
  auto* box = rock->AddComponent<BoxCollider2D>();
  box->SetTrigger(true);
  box->SetSize({10, 30});
  Tagged("Zone", "Zone")->AddComponent<BoxCollider2D>()->SetSize({50, 50});  // not blocking
  paths.Scan();

  bool called = false;
  paths.StartPath({-20, 0, 0}, {20, 0, 0}, [&](const Path&) { called = true; });
  EXPECT_FALSE(called) << "never on the frame of the request";
  std::optional<Path> answer;
  paths.StartPath({-20, 0, 0}, {20, 0, 0}, [&](const Path& p) { answer = p; });
  scene.Step(1.0f / 60);
  EXPECT_TRUE(called);
  ASSERT_TRUE(answer);
  ASSERT_FALSE(answer->error);
  const auto& c = answer->vectorPath;
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(c.front(), Vec3(-20, 0, 0));
  EXPECT_EQ(c.back(), Vec3(20, 0, 0));
  EXPECT_FALSE(PathTouches(c, Aabb::Around({0, 0}, {5, 15})));
  float length = 0;
  for (size_t i = 1; i < c.size(); ++i) length += glm::length(c[i] - c[i - 1]);
  // Round an end of the rock (free nodes start at |y| = 16): 2 * hypot(15, 17) + 10 = 55 as the
  // crow flies, a little more in grid moves.
  EXPECT_LT(length, 62) << "around the end of the rock";
  EXPECT_LE(c.size(), 6u) << "straight runs merged";
}

// A trail across the arena blocks every route until it is cleared and the boxes around its
// points (0.5 x 0.5, as the participant queues them) are re-evaluated.
TEST_F(PathScene, ClearedTrailFreesItsNodesOnceReevaluated) {
  GameObject* trailObject = Tagged("TrailCollider_ne2", "TrailCollider");
  auto* trail = trailObject->AddComponent<EdgeCollider2D>();
  trail->SetTrigger(true);
  trail->SetEdgeRadius(0.5f);
  std::vector<Vec2> line;
  for (float y = -30; y <= 30; y += 0.5f) line.push_back({1, y});
  trail->SetPoints(line);
  paths.Scan();
  auto blocked = Ask({-20, 0}, {20, 0});
  ASSERT_TRUE(blocked);
  EXPECT_TRUE(blocked->error);
  EXPECT_TRUE(blocked->vectorPath.empty());

  trail->SetPoints({});
  trailObject->SetActive(false);
  EXPECT_TRUE(Ask({-20, 0}, {20, 0})->error) << "the grid is only re-evaluated on request";

  for (size_t i = 0; i < line.size(); i += 2)  // half of them: the other half lies in the same nodes
    paths.UpdateGraphs({line[i], 0}, {0.25f, 0.25f, 0.25f});
  const auto freed = Ask({-20, 0}, {20, 0});
  ASSERT_FALSE(freed->error);
  EXPECT_EQ(freed->vectorPath.size(), 2u) << "straight through where the trail was";
}

// Inside the border ring there is no way out: an error, with no corners. A destination in a
// blocked node ends at the nearest free node instead.
TEST_F(PathScene, EnclosedStartIsAnErrorAndBlockedDestinationMovesToFreeGround) {
  GameObject* ring = Tagged("Playground", "DeathCollider");
  auto* poly = ring->AddComponent<PolygonCollider2D>();
  poly->SetPath(0, std::vector<Vec2>{{-12, -12}, {12, -12}, {12, 12}, {-12, 12}});
  poly->SetPath(1, std::vector<Vec2>{{-8, -8}, {8, -8}, {8, 8}, {-8, 8}});
  paths.Scan();
  const auto out = Ask({0, 0}, {25, 25});
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->error);
  EXPECT_TRUE(out->vectorPath.empty());

  const auto onRing = Ask({0, 0}, {0.5f, 9.5f});  // in the ring's material: the nearest free node
  ASSERT_FALSE(onRing->error);
  const Vec3 end = onRing->vectorPath.back();
  EXPECT_FLOAT_EQ(end.x, 1);
  EXPECT_FLOAT_EQ(end.y, 5) << "nodes reaching y = 8 touch the ring";
}

TEST_F(PathScene, CancelledRequestsAndGoneOwnersGetNoCall) {
  paths.Scan();
  // A bot that asks for a route and is destroyed at the end of the same frame.
  struct Driver : Component {
    PathService* paths;
    int* calls;
    Driver(PathService* p, int* c) : paths(p), calls(c) {}
    void Update() override {
      paths->StartPath({0, 0, 0}, {10, 0, 0}, [n = calls](const Path&) { ++*n; }, this);
      scene().Destroy(&gameObject());
    }
  };
  int calls = 0;
  scene.CreateObject("Bot")->AddComponent<Driver>(&paths, &calls);
  const int cancelled = paths.StartPath({0, 0, 0}, {10, 0, 0}, [&](const Path&) { ++calls; });
  paths.CancelPath(cancelled);
  scene.Step(1.0f / 60);
  EXPECT_EQ(paths.pendingCount(), 1u);
  scene.Step(1.0f / 60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(paths.pendingCount(), 0u);

  // A completion call may ask again: that one is answered on the following frame.
  std::vector<int> answered;
  paths.StartPath({0, 0, 0}, {10, 0, 0}, [&](const Path& p) {
    answered.push_back(p.id);
    paths.StartPath({0, 0, 0}, {-10, 0, 0}, [&](const Path& q) { answered.push_back(q.id); });
  });
  scene.Step(1.0f / 60);
  EXPECT_EQ(answered.size(), 1u);
  scene.Step(1.0f / 60);
  EXPECT_EQ(answered.size(), 2u);
}
