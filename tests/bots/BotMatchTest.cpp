// Bots in the game's own scene, driven by their driver: they leave home, loop and come back,
// so their territories grow; and they go for the human's trail when it crosses their path.
#include "bots/IA.h"
#include "match/MatchFixture.h"
#include "match/MatchStats.h"

namespace {
using BotMatchTest = MatchFixture;

// A bot of the registry, driven by the driver the participant template gives it.
Zone* AddDrivenBot(MatchFixture& t, Vec2 at) {
  Zone* zone = t.AddStillBot(at);
  if (Player* bot = zone->Owner.get()) bot->_started = true;
  return zone;
}

TEST_F(BotMatchTest, DrivenBotsLoopHomeAndGrow) {
  MatchStats::Reset();
  const std::vector<Zone*> zones{AddDrivenBot(*this, {40, 0}), AddDrivenBot(*this, {-40, 20}),
                                 AddDrivenBot(*this, {0, -45})};
  std::vector<float> start;
  for (Zone* zone : zones) {
    ASSERT_TRUE(zone->Owner && zone->Owner->gameObject().GetComponent<IA>());
    start.push_back(zone->GetMeshArea());
  }
  StepSeconds(30);
  EXPECT_GE(MatchStats::captures, 3);
  for (size_t i = 0; i < zones.size(); ++i) {
    ASSERT_TRUE(zones[i]->Owner);
    const Vec3 p = zones[i]->Owner->transform().position();
    EXPECT_GT(zones[i]->GetMeshArea(), 2 * start[i]) << "bot " << i;
    EXPECT_LT(glm::length(Vec2(p)), arena().Radius() + 0.01f) << "bot " << i;
  }
}

// Bots the game adds drive off on their own, and each return home starts a fresh loop.
TEST_F(BotMatchTest, AddedBotsDriveOffAndStartAFreshLoopAtEachReturn) {
  game->NbPlayers = game->nbPlayerMax = 2;
  Step(2);
  ASSERT_EQ(registry().GetNbPlayers(), 1);
  Player* bot = registry().Players()[0];
  const Vec2 start(bot->transform().position());
  int returns = 0;
  bool wasHome = bot->_inZone;
  for (int i = 0; i < 60 * 20 && returns < 3; ++i) {
    Step(1);
    if (bot->_inZone && !wasHome) {
      ++returns;
      const std::vector<Vec3>& route = bot->_ia->_waypoints;
      ASSERT_EQ(route.size(), 6u) << "return " << returns;
      EXPECT_EQ(route.front(), route.back()) << "a loop from the outline back to it";
    }
    wasHome = bot->_inZone;
  }
  EXPECT_EQ(returns, 3);
  EXPECT_GT(glm::distance(Vec2(bot->transform().position()), start), 0.1f);
}
}  // namespace
