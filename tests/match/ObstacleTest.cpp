// Obstacles placed at match start block the pathfinding grid where they stand, though the
// grid was scanned before they were there.
#include <cmath>

#include "MatchFixture.h"
#include "main/Environments.h"
#include "platform/path/PathService.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"

namespace {
using ObstacleTest = MatchFixture;

TEST_F(ObstacleTest, PlacedObstaclesBlockTheirNodesAFrameLater) {
  Environments::Apply("meadow");
  ASSERT_FALSE(game->lstObstacle.empty());
  game->curObstacle = 5;
  game->spawObstacle();
  ASSERT_EQ(game->lstObstacleAppear.size(), 5u);
  PathGrid& grid = scene->System<PathService>().grid();
  auto blockedUnder = [&](GameObject* o) {
    int x = 0, y = 0;
    grid.NodeAt(Vec2(o->transform().position()), x, y);
    return grid.IsBlocked(x, y);
  };
  for (auto& o : game->lstObstacleAppear) EXPECT_FALSE(blockedUnder(o.get())) << "the scan came before it";
  Step(3);  // the physics places the colliders; the queued boxes reach the grid
  for (auto& o : game->lstObstacleAppear) EXPECT_TRUE(blockedUnder(o.get()));
}
}  // namespace

namespace {
// A box queued before frame N's step is moved in frame N and reaches the grid in frame N + 1.
TEST_F(ObstacleTest, QueuedBoxesReachTheGridTheFollowingFrame) {
  GameObject* rock = scene->CreateObject("rock");
  rock->tag = "Obstacle";
  rock->transform().localPosition = {40, 40, 0};
  rock->AddComponent<CircleCollider2D>()->SetRadius(1.5f);
  Step(1);  // the physics places the collider; the grid, scanned before, still has the node free
  PathGrid& grid = scene->System<PathService>().grid();
  int x = 0, y = 0;
  grid.NodeAt({40, 40}, x, y);
  ASSERT_FALSE(grid.IsBlocked(x, y));
  game->AddAstarRecalculation({40, 40, 0}, {2, 2, 2});
  Step(1);
  EXPECT_FALSE(grid.IsBlocked(x, y)) << "not in the frame that moves it";
  Step(1);
  EXPECT_TRUE(grid.IsBlocked(x, y));
}
}  // namespace

namespace {
// Obstacles stand where a territory could start, and half of them are mirrored.
TEST_F(ObstacleTest, ObstaclesStandOnFreeGroundAndAreMirroredAtRandom) {
  Environments::Apply("meadow");
  ASSERT_FALSE(game->lstObstacle.empty());
  AddStillBot({0, 0});
  game->curObstacle = 40;
  game->spawObstacle();
  ASSERT_EQ(game->lstObstacleAppear.size(), 40u);
  int mirrored = 0;
  for (auto& o : game->lstObstacleAppear) {
    const Vec3 s = o->transform().localScale;
    EXPECT_EQ(std::abs(s.x), 1.0f);
    EXPECT_EQ(Vec2(s.y, s.z), Vec2(1, 1));
    if (s.x < 0) ++mirrored;
    const Vec2 at(o->transform().position());
    EXPECT_GT(glm::length(at), 6.0f) << "clear of the territory";
    EXPECT_LE(glm::length(at), arena().Radius());
  }
  EXPECT_GT(mirrored, 5);
  EXPECT_LT(mirrored, 35);
}
}  // namespace

namespace {
// A trail blocks the grid's nodes under it while it stands, and frees them once it is cleared.
TEST_F(ObstacleTest, ATrailBlocksTheGridUntilItIsCleared) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Steer({1, 0});
  for (int i = 0; i < 300 && human->_inZone; ++i) Step(1);
  StepSeconds(1);
  ASSERT_FALSE(human->_inZone);
  ASSERT_GT(human->TrailEdges()->pointCount(), 6);
  const Vec2 under = human->TrailEdges()->points()[3];
  PathGrid& grid = scene->System<PathService>().grid();
  int x = 0, y = 0;
  grid.NodeAt(under, x, y);
  EXPECT_TRUE(grid.IsBlocked(x, y)) << "under the trail";
  Freeze(human);
  human->ClearTrails();
  Step(3);
  EXPECT_FALSE(grid.IsBlocked(x, y)) << "the cleared trail's nodes are looked at again";
}
}  // namespace
