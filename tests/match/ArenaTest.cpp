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
  // A rebuild replaces the ground's thickness object: the old one is gone a frame later.
  auto thickness = [this]() -> GameObject* {
    Transform* t = refs.arena->transform().Find("shadow");
    return t ? &t->gameObject() : nullptr;
  };
  Ref<GameObject> before = thickness();
  ASSERT_TRUE(before);
  arena().SetRadius(arena().Radius());
  Step(1);
  EXPECT_TRUE(before) << "the same radius rebuilt the arena";
  arena().SetRadius(arena().Radius() + 5);
  Step(1);
  EXPECT_FALSE(before) << "a new radius rebuilds it";
}

// Participants of a round arena are kept on its ground; a map's outline keeps its own.
TEST_F(ArenaTest, ParticipantsBeyondTheRadiusArePulledBackOnlyInARoundArena) {
  for (const bool maps : {false, true}) {
    game->SetMapsGame(maps);
    Player* bot = AddStillBotPlayer({-40, 0});
    bot->transform().SetPosition({0, 100.5f, 0});  // just outside the ground, inside the ring
    bot->_started = true;
    game->IASpeed = 0;
    bot->UpdateSpeed();
    Step(1);
    const float r = glm::length(Vec2(bot->transform().position()));
    if (maps) {
      EXPECT_GT(r, 100.3f) << "left where it was";
    } else {
      EXPECT_LE(r, 100.0f + 1e-3f);
    }
    Freeze(bot);
  }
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
