// A return home takes its new ground from every other territory; a territory left with
// nothing dies with its owner, a kill of the capturer. Recorded territories are used only
// where they are free and on the ground; starting circles lie on the ground.
#include <cmath>

#include "MatchFixture.h"
#include "bots/ZoneData.h"

namespace {
class TakenGroundTest : public MatchFixture {};

// A loop round `centre` of half-size `half`, leaving and entering `home`'s circle on its right.
std::vector<Vec2> LoopAround(Vec2 exit, Vec2 centre, float half) {
  const Vec2 corners[] = {exit, {centre.x - half, centre.y + half}, {centre.x + half, centre.y + half},
                          {centre.x + half, centre.y - half}, {centre.x - half, centre.y - half},
                          {exit.x, exit.y - 1.2f}};
  std::vector<Vec2> points{corners[0]};
  for (size_t i = 1; i < std::size(corners); ++i) {
    const int steps = int(std::ceil(glm::distance(corners[i - 1], corners[i]) / 0.5f));
    for (int k = 1; k <= steps; ++k) points.push_back(glm::mix(corners[i - 1], corners[i], float(k) / float(steps)));
  }
  return points;
}

// `p` comes home along `trail`, as if it had driven it.
void ComeHome(Player* p, const std::vector<Vec2>& trail) {
  p->PlayerZone()->SetPlayerExitPosition(Vec3(trail.front(), 0));
  p->_points = trail;
  p->DrawShape();
}

TEST_F(TakenGroundTest, AnEnclosedTerritoryDiesWithItsOwnerAsAKillOfTheCapturer) {
  Player* capturer = AddStillBotPlayer({-20, 0});
  Zone* enclosed = AddStillBot({-11, 0});  // not entered: the loop goes round it
  Zone* crossed = AddStillBot({-11, 7.5f});  // the loop's top side runs through it
  const float crossedBefore = crossed->GetMeshArea();
  ComeHome(capturer, LoopAround({-17.1f, 0.6f}, {-11, 0}, 7));
  EXPECT_TRUE(enclosed->IsDestroyed());
  EXPECT_EQ(capturer->KillCount(), 1);
  EXPECT_FALSE(crossed->IsDestroyed());
  EXPECT_LT(crossed->GetMeshArea(), crossedBefore * 0.8f);
  EXPECT_GT(crossed->GetMeshArea(), 1.0f);
  // The crossed one's share is what is left of it.
  EXPECT_FLOAT_EQ(crossed->Owner->_zonePercent, arena().GetPercent(crossed->GetMeshArea()));
  Step(2);
  EXPECT_TRUE(enclosed->Owner.get() == nullptr) << "the owner goes with its territory";
  EXPECT_EQ(std::count(registry().Zones().begin(), registry().Zones().end(), enclosed), 0);
}

TEST_F(TakenGroundTest, RecordedTerritoriesAreUsedOnlyWhereFreeAndOnTheGround) {
  Zone* standing = AddStillBot({30, 30});
  auto record = [](Vec2 centre, float r) {
    ZoneData d;
    d.radius = r;
    d.zoneOffset = centre;
    MakeZoneCircle(centre, r, 5, d.lstZonePoint);  // 63 points: told apart from a first circle
    return d;
  };
  struct Case {
    const char* name;
    ZoneData data;
    bool used;
  };
  const float edge = arena().Radius();
  const Case cases[] = {
      {"free", record({-30, -30}, 6), true},
      {"over a standing territory", record({33, 30}, 6), false},
      {"hanging over the arena's edge", record({edge - 3, 0}, 6), false},
  };
  for (const Case& c : cases) {
    game->botRoster.lstBotData = {c.data};
    const Vec2 spot{0, -40};
    Zone* made = AddStillBot(spot);
    if (c.used) {
      EXPECT_EQ(made->GetPoints(), c.data.lstZonePoint) << c.name;
    } else {
      EXPECT_EQ(made->GetPoints().size(), 126u) << c.name;  // the first circle, at the free spot
      EXPECT_NEAR(made->Offset.x, spot.x, 1e-4) << c.name;
    }
    made->Owner->Die();
    made->Die();
    Step(30);
  }
  (void)standing;
}

TEST_F(TakenGroundTest, StartingCirclesLieOnTheGround) {
  // The ground is a polygon inside the arena's circle; a circle on it keeps inside that
  // polygon's inner radius.
  const float inner = arena().Radius() * std::cos(float(M_PI) / float(arena().zonePoints().size()));
  int spawned = 0;
  for (int round = 0; round < 400; ++round) {
    if (!registry().SpawnPlayer(true)) continue;
    Zone* z = registry().Zones().back();
    ++spawned;
    for (const Vec2& q : z->GetPoints()) ASSERT_LE(glm::length(q), inner + 1e-3f) << "round " << round;
    z->Die();
    Step(1);
  }
  EXPECT_GT(spawned, 150);
  struct Case {
    Vec2 centre;
    float radius;
    bool inside;
  };
  const float r = arena().Radius();
  const Case discs[] = {{{0, 0}, 3, true}, {{r - 3.1f, 0}, 3, true}, {{0, -(r - 2.5f)}, 3, false}, {{r + 1, 0}, 0.5f, false}};
  for (const Case& c : discs) EXPECT_EQ(arena().ContainsDisc(c.centre, c.radius), c.inside) << c.centre.x << "," << c.centre.y;
}
}  // namespace
