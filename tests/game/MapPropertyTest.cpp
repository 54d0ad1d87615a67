// Long runs on every authored map: bots capture and cut for a minute of game on each outline;
// nothing crashes and no territory reaches past the border ring.
#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "game/MapsManager.h"
#include "game/OutlineChecks.h"
#include "match/MatchFixture.h"
#include "match/MatchStats.h"
#include "match/Zone.h"

namespace {
class MapPropertyTest : public MatchFixture, public ::testing::WithParamInterface<int> {};

TEST_P(MapPropertyTest, TerritoriesStayOnTheGround) {
  MapsManager& maps = *MapsManager::Instance;
  const int index = GetParam();
  ASSERT_LT(index, int(maps.GetLevelList().size()));
  maps.SetCurrentLevel(index);
  game->PlayInMap();
  const std::vector<Vec2> ground = maps.GetLevelList()[size_t(index)].Outline2D();
  // The ring lies 1 unit outside the ground; a trail point can reach it less the body radius.
  constexpr float kReach = 1.0f;
  int worstOutside = 0;
  float worstDistance = 0;
  for (int second = 0; second < 60; ++second) {
    StepSeconds(1);
    for (Zone* zone : registry().Zones()) {
      if (!zone || zone->IsDestroyed()) continue;
      for (Vec2 p : zone->GetPoints()) {
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        if (OutlineChecks::Inside(ground, p)) continue;
        const float d = OutlineChecks::DistanceToOutline(ground, p);
        worstDistance = std::max(worstDistance, d);
        if (d > kReach) ++worstOutside;
      }
    }
  }
  EXPECT_EQ(worstOutside, 0) << "points beyond the ring, the farthest " << worstDistance << " out";
  EXPECT_GT(MatchStats::captures, 20) << "the bots played";
  EXPECT_GT(MatchStats::cuts, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, MapPropertyTest, ::testing::Range(0, 8));
}  // namespace
