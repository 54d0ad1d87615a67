// Spawning: free spots, owner identifiers, registration.
#include "MatchFixture.h"

namespace {
using RegistryTest = MatchFixture;

TEST_F(RegistryTest, SpotsNearTheHumanAreRefusedUpToTwentyUnits) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  human->_started = false;  // stands still for the measurement
  const Vec3 h = human->transform().position();
  const Vec2 dir = glm::normalize(Vec2(-h.x, -h.y));  // towards the centre: on the ground
  EXPECT_FALSE(registry().IsFreeSpot(Vec2(h) + dir * 20.0f));
  EXPECT_TRUE(registry().IsFreeSpot(Vec2(h) + dir * 20.01f));
}

TEST_F(RegistryTest, SpotsTouchingTerritoriesOrTheBorderAreRefused) {
  AddStillBot({30, 0});
  Step(1);
  EXPECT_FALSE(registry().IsFreeSpot({30, 0})) << "inside a territory";
  EXPECT_FALSE(registry().IsFreeSpot({35.5f, 0})) << "3-unit circle touches the territory";
  EXPECT_TRUE(registry().IsFreeSpot({36.5f, 0}));
  EXPECT_FALSE(registry().IsFreeSpot({98, 0})) << "touches the border ring at radius 101";
}

TEST_F(RegistryTest, BotIdentifiersGrowAndAreNeverReused) {
  game->NbPlayers = 4;
  Step(5);
  ASSERT_EQ(registry().GetNbPlayers(), 3);
  EXPECT_EQ(registry().Players()[0]->OwnerID, 2);
  EXPECT_EQ(registry().Players()[2]->OwnerID, 4);
  Player* gone = registry().Players()[2];
  scene->Destroy(&gone->gameObject());
  gone->PlayerZone()->Die();
  Step(30);
  ASSERT_EQ(registry().GetNbPlayers(), 3);
  EXPECT_EQ(registry().Players()[2]->OwnerID, 5);
}

TEST_F(RegistryTest, RegisteringTwiceMakesOneParticipant) {
  Zone* zone = AddStillBot({-30, 0});
  const int before = registry().GetNbPlayers();
  registry().RegisterZone(zone, false);
  EXPECT_EQ(registry().GetNbPlayers(), before);
  EXPECT_EQ(registry().GetPlayerByID(zone->OwnerID), zone->Owner.get());
  EXPECT_EQ(registry().GetPlayerByID(999), nullptr);
}
}  // namespace
