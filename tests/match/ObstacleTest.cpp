// Obstacles placed at match start block the pathfinding grid where they stand, though the
// grid was scanned before they were there.
#include "MatchFixture.h"
#include "main/Environments.h"
#include "platform/path/PathService.h"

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
