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
}  // namespace
