// The arena's outline, border ring and share of the ground.
#include <cmath>

#include "MatchFixture.h"
#include "platform/physics/PolygonCollider2D.h"

namespace {
using ArenaTest = MatchFixture;

TEST_F(ArenaTest, CircleVertexCountsAndRingFollowTheRadius) {
  struct Case {
    float radius;
    size_t vertices;
  };
  for (const Case c : {Case{100, 667}, Case{110, 734}, Case{120, 800}}) {
    arena().SetRadius(c.radius);
    EXPECT_EQ(arena().zonePoints().size(), c.vertices) << c.radius;
    auto* ring = refs.arena->GetComponent<PolygonCollider2D>();
    ASSERT_EQ(ring->pathCount(), 2);
    const std::vector<Vec2>& border = ring->GetPath(1);
    ASSERT_EQ(border.size(), c.vertices);
    EXPECT_NEAR(glm::length(border[10]), c.radius + 1, 1e-3) << "the ring lies one unit outside the ground";
    EXPECT_NEAR(arena().maxX, c.radius, 0.01f);
    EXPECT_NEAR(arena().aera, 3.14159f * c.radius * c.radius, 0.01f * c.radius * c.radius);
  }
}

TEST_F(ArenaTest, SettingTheSameRadiusRebuildsNothing) {
  const Vec2* before = arena().zonePoints().data();
  arena().SetRadius(arena().Radius());
  EXPECT_EQ(arena().zonePoints().data(), before);
}

TEST_F(ArenaTest, PercentClampsAtTheTopButNotTheBottom) {
  const float ground = arena().aera;
  struct Case {
    bool maps;
    float fraction;
    float percent;
  };
  const Case cases[] = {
      {false, 0.0f, 0.5f},       // an empty territory still reads 0.5 %
      {true, 0.0f, 0.505f},
      {false, 0.995f, 100.0f},   // 99.5 % of the ground and more reads 100
      {false, 0.5f, 50.5f},
      {true, 0.9852f, 100.0f},   // a map game reaches 100 from about 98.51 %
  };
  for (const Case& c : cases) {
    game->SetMapsGame(c.maps);
    EXPECT_NEAR(arena().GetPercent(c.fraction * ground), c.percent, 1e-3) << c.fraction << " maps " << c.maps;
  }
}

TEST_F(ArenaTest, RandomPositionsLieOnTheGround) {
  for (int i = 0; i < 200; ++i) {
    const Vec2 p = arena().GetAvailablePosition();
    EXPECT_LE(glm::length(p), arena().Radius() + 1e-3f);
  }
}
}  // namespace
