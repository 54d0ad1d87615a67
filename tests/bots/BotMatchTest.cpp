// Bots in the game's own scene, driven by their driver: they leave home, loop and come back,
// so their territories grow; and they go for the human's trail when it crosses their path.
#include "bots/IA.h"
#include "match/MatchFixture.h"
#include "match/MatchStats.h"
#include "platform/storage/LogCapture.h"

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

namespace {
// A record made on another arena (a larger one, a map) is no territory here: drawing skips it
// with a line, and the bot takes the next record or, with none left, a circle.
TEST_F(BotMatchTest, RecordsOffThisArenaAreSkippedWhenDrawn) {
  const std::vector<Vec2> square{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
  auto at = [&](Vec2 offset) {
    std::vector<Vec2> moved;
    for (Vec2 p : square) moved.push_back(p + offset);
    return ZoneData(3, offset, moved);
  };
  ASSERT_LT(arena().maxX, 400.0f);
  game->botRoster.lstBotData = {at({400, 400}), at({20, -10}), at({-300, 0})};
  LogCapture log;
  std::vector<Vec2> drawn;
  while (const auto record = game->getRandomBotData()) drawn.push_back(record->zoneOffset);
  EXPECT_EQ(drawn, std::vector<Vec2>{Vec2(20, -10)});
  EXPECT_EQ(log.Count("BOTS"), 2);

  game->botRoster.lstBotData = {at({400, 400})};
  Zone* zone = AddStillBot({30, 30});
  EXPECT_EQ(zone->Offset, Vec2(30, 30)) << "no record left that fits: a circle where it was made";
  EXPECT_GT(zone->GetPoints().size(), 20u);
}
}  // namespace
