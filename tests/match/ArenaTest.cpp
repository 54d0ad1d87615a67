// The arena's outline, border ring and share of the ground.
#include <cmath>

#include "MatchFixture.h"
#include "platform/core/Log.h"
#include "platform/path/PathService.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/MeshRenderer.h"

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

TEST_F(ArenaTest, TheGroundsThicknessIsAnUntaggedCopyBehindIt) {
  Transform* t = refs.arena->transform().Find("shadow");
  ASSERT_NE(t, nullptr);
  GameObject& thickness = t->gameObject();
  EXPECT_EQ(thickness.tag, "Untagged") << "not the border: contacts with it mean nothing";
  EXPECT_EQ(t->localPosition, Vec3(0, 0, 0.8f));
  EXPECT_EQ(thickness.GetComponent<PolygonCollider2D>(), nullptr);
  auto* r = thickness.GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->drawOrder, 2001);
  EXPECT_EQ(r->mesh, refs.arena->GetComponent<MeshRenderer>()->mesh);
  EXPECT_EQ(refs.arena->GetComponent<MeshRenderer>()->drawOrder, 2000);
}

// A map's outline takes x and z of its points; each border point lies one unit from its
// outline point, turned by the point's direction; the grid covers the bounds.
TEST_F(ArenaTest, AMapReplacesTheCircleWithItsOutline) {
  MapOutline map;
  map.m_Points = {{-50, 7, -40}, {50, 7, -40}, {50, 7, 40}, {-50, 7, 40}};
  map.m_Directions = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
  map.m_ScaleFactor = 1.5f;
  arena().GenerateNewLevel(map);
  EXPECT_EQ(arena().zonePoints(), (std::vector<Vec2>{{-50, -40}, {50, -40}, {50, 40}, {-50, 40}}));
  EXPECT_NEAR(arena().aera, 8000, 1e-2f);
  EXPECT_FLOAT_EQ(arena().GetScaleFactor(), 1.5f);
  auto* ring = refs.arena->GetComponent<PolygonCollider2D>();
  ASSERT_EQ(ring->pathCount(), 2);
  const std::vector<Vec2> rect = {{-70, -60}, {-70, 60}, {70, 60}, {70, -60}};
  EXPECT_EQ(ring->GetPath(0), rect) << "20 units outside the bounds";
  const std::vector<Vec2> expected = {{-50, -39}, {49, -40}, {50, 39}, {-49, 40}};
  const std::vector<Vec2>& border = ring->GetPath(1);
  ASSERT_EQ(border.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(glm::length(border[i] - expected[i]), 0, 1e-4f) << i;
  PathGrid& grid = scene->System<PathService>().grid();
  EXPECT_EQ(grid.width(), 100);
  EXPECT_EQ(grid.depth(), 80);
  EXPECT_FLOAT_EQ(grid.nodeSize(), 2);

  arena().GenerateNewLevel(std::nullopt);
  EXPECT_EQ(arena().zonePoints().size(), 667u) << "back to the circle";
  EXPECT_FLOAT_EQ(arena().GetScaleFactor(), 0);
  EXPECT_GT(grid.width(), 190) << "the grid follows the circle again";
}

// Ground no map or environment of the game has but a damaged map file can bring (the reader
// takes any finite number): the path grid is sized from the extent clamped before it becomes a
// node count, with one log line; no ground at all gives no grid.
TEST_F(ArenaTest, HostileGroundGivesABoundedGrid) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;  // empty: a round arena of `radius`
    float radius;
    int width, depth;
    bool logged;
  };
  const float nan = std::nanf("");
  const std::vector<Case> cases = {
      {"a plain map", {{-50, -40}, {50, -40}, {50, 40}, {-50, 40}}, 0, 100, 80, false},
      {"a point far out", {{-50, -40}, {50, -40}, {1e30f, 0}, {50, 40}, {-50, 40}}, 0, 1000, 80, true},
      {"just past int's range", {{-3e9f, -10}, {3e9f, -10}, {0, 10}}, 0, 1000, 20, true},
      {"the largest floats", {{-3e38f, -3e38f}, {3e38f, -3e38f}, {3e38f, 3e38f}}, 0, 1000, 1000, true},
      {"a radius that is no number", {}, nan, 0, 0, true},
  };
  PathGrid& grid = scene->System<PathService>().grid();
  for (const Case& c : cases) {
    if (c.outline.empty()) arena().GenerateNewLevel(std::nullopt);
    int lines = 0;
    Log::SetSink([&](LogLevel, std::string_view tag, std::string_view) { lines += tag == "ARENA"; });
    if (c.outline.empty()) {
      arena().SetRadius(c.radius);
    } else {
      MapOutline map;
      for (Vec2 p : c.outline) map.m_Points.emplace_back(p.x, 0, p.y);
      arena().GenerateNewLevel(map);
    }
    Log::SetSink({});
    EXPECT_EQ(grid.width(), c.width) << c.name;
    EXPECT_EQ(grid.depth(), c.depth) << c.name;
    EXPECT_EQ(lines, c.logged ? 1 : 0) << c.name;
  }
  arena().SetRadius(100);
  EXPECT_EQ(arena().zonePoints().size(), 667u) << "a good radius builds the ground again";
  EXPECT_EQ(grid.width(), 198);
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

TEST_F(ArenaTest, RandomPositionsLieOnTheWholeGround) {
  int quadrants[4] = {0, 0, 0, 0};
  Vec2 reach(0, 0);  // largest |x| and |y| seen
  for (int i = 0; i < 200; ++i) {
    const Vec2 p = arena().GetAvailablePosition();
    EXPECT_LE(glm::length(p), arena().Radius() + 1e-3f);
    EXPECT_NE(p, Vec2(0, 0)) << "a miss of the circle is drawn again";
    ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
    reach = glm::max(reach, glm::abs(p));
  }
  for (int q = 0; q < 4; ++q) EXPECT_GT(quadrants[q], 25) << "quadrant " << q;
  EXPECT_GT(reach.x, 0.9f * arena().Radius()) << "out to the edge";
  EXPECT_GT(reach.y, 0.9f * arena().Radius());
}
}  // namespace
