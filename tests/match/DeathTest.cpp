// Death and after: which bots respawn in their territory and which go with it, and the human's
// final death, which happens and reports once.
#include <string>

#include "MatchFixture.h"
#include "match/MatchStats.h"
#include "platform/render/MeshRenderer.h"
#include "ui/UIManager.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
using DeathTest = MatchFixture;

// Kills participants by calling Die or KillPlayer directly and checks what is left: a bot either
// stands again in its territory or goes together with it, while the human's death also writes
// statistics and later brings the end screen. The killer is set before Die, since the kill is
// credited during that call. A removed bot is only marked for destruction until the next step, so
// its fate is read in the same frame and the player count after a step.
bool Respawned(Player* p) { return !p->gameObject().isDestroyPending() && !p->_isDead; }

// The share is the circle's part of an arena of radius 100 plus half a percent: radius 21.2 gives
// 4.49 + 0.5, about 5 %. Respawning is random, so the bounds are wide: half of 200 trials is 100,
// and 70 to 130 are accepted.
struct HomeScreenCase {
  std::string name;
  float radius;  // of the dying bot's territory
  int trials, minRespawns, maxRespawns;
};

// Shares: radius 33 is 11.4 %, 21.2 is 5.0 %, 3 is 0.6 % of the arena.
const HomeScreenCase kHomeScreenCases[] = {
    {"TenPercentOrMoreAlwaysStays", 33, 60, 60, 60},
    {"FivePercentStaysHalfTheTime", 21.2f, 200, 70, 130},
    {"SmallBotsMostlyGo", 3, 200, 0, 30},
};

class HomeScreenRespawnTest : public MatchFixture, public ::testing::WithParamInterface<HomeScreenCase> {};

TEST_P(HomeScreenRespawnTest, ChanceGrowsWithTheShare) {
  const HomeScreenCase& c = GetParam();
  ASSERT_EQ(registry().myPlayer.get(), nullptr) << "no match: the home screen";
  Player* killer = AddStillBotPlayer({60, 0});
  Player* bot = nullptr;
  int respawns = 0;
  // A bot that respawns is used again with the territory it kept; a new one is made and grown only
  // after a removal. Each trial is one death, so the killer's count must reach the number of
  // trials whatever the bot's fate.
  for (int i = 0; i < c.trials; ++i) {
    if (!bot) {
      bot = AddStillBotPlayer({-30, 0});
      GrowTo(bot->PlayerZone(), c.radius);
    }
    bot->_killer = killer;
    bot->Die();
    if (Respawned(bot)) {
      ++respawns;
      EXPECT_TRUE(bot->isRespawned);
      EXPECT_TRUE(bot->PlayerZone()->IsPointInside(bot->transform().position())) << "stands in its territory";
    } else {
      // The bot can still be asked for its territory here because its removal is pending; the
      // pointer is dropped before the step that carries it out.
      EXPECT_TRUE(bot->PlayerZone()->IsDestroyed()) << "gone with its territory";
      bot = nullptr;
      Step(1);
    }
  }
  EXPECT_GE(respawns, c.minRespawns);
  EXPECT_LE(respawns, c.maxRespawns);
  EXPECT_EQ(killer->_killCount, c.trials);
}

INSTANTIATE_TEST_SUITE_P(Shares, HomeScreenRespawnTest, ::testing::ValuesIn(kHomeScreenCases),
                         [](const auto& info) { return info.param.name; });

// The first two rows differ only in distance and the last two only in the killer, so each pair
// shows one condition at work: a bot stays only if it killed itself and is out of view.
struct MatchDeathCase {
  std::string name;
  float distance;  // from the human, arena units; the view's radius is about 17 at the start
  bool selfKill;
  bool respawns;
};

const MatchDeathCase kMatchDeathCases[] = {
    {"SelfKillInViewIsRemoved", 10, true, false},
    {"SelfKillOutOfViewRespawns", 60, true, true},
    {"KilledByAnotherIsRemovedEvenOutOfView", 60, false, false},
};

class MatchDeathTest : public MatchFixture, public ::testing::WithParamInterface<MatchDeathCase> {};

TEST_P(MatchDeathTest, BotFate) {
  const MatchDeathCase& c = GetParam();
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  Step(1);  // the camera has followed it since
  const Vec3 h = human->transform().position();
  // The human must not stand at the exact centre, where this direction would be undefined. With
  // the human at (50, 0) and a distance of 60, the bot stands at (-10, 0) and the other at (90,
  // 0).
  const Vec2 away = glm::normalize(-Vec2(h.x, h.y));  // towards the middle: on the ground
  Player* bot = AddStillBotPlayer(Vec2(h) + away * c.distance);
  Player* other = AddStillBotPlayer(Vec2(h) - away * 40.0f);
  Zone* zone = bot->PlayerZone();
  // Counted after both bots are added, so a removal shows as exactly one less.
  const int players = registry().GetNbPlayers();

  bot->_killer = c.selfKill ? bot : other;
  bot->Die();
  EXPECT_EQ(Respawned(bot), c.respawns);
  EXPECT_EQ(zone->IsDestroyed(), !c.respawns);
  EXPECT_EQ(other->_killCount, c.selfKill ? 0 : 1);
  Step(1);
  EXPECT_EQ(registry().GetNbPlayers(), c.respawns ? players : players - 1);
  if (c.respawns) {  // back on its own ground, its name over it again
    EXPECT_TRUE(zone->IsPointInside(bot->transform().position()));
    ASSERT_TRUE(bot->_playerNameObject);
    EXPECT_TRUE(bot->_playerNameObject->activeSelf());
    EXPECT_TRUE(bot->isRespawned);
  }
}

INSTANTIATE_TEST_SUITE_P(Fates, MatchDeathTest, ::testing::ValuesIn(kMatchDeathCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(DeathTest, ABotDyingTwiceInAFrameCountsOneKill) {
  Player* killer = AddStillBotPlayer({60, 0});
  Player* bot = AddStillBotPlayer({-30, 0});
  bot->_killer = killer;
  bot->Die();
  // No step lies between the two calls, so the bot is still there and the second call must find it
  // already handled.
  bot->Die();
  EXPECT_EQ(killer->_killCount, 1);
  EXPECT_EQ(MatchStats::deaths, 1);
}

TEST_F(DeathTest, TheHumansFinalDeathHappensAndReportsOnce) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  ASSERT_TRUE(human->Crown);
  ASSERT_TRUE(human->_playerNameObject);
  // Two kills make a repeated report visible: adding them to the all-time total twice would give
  // 4.
  human->SetKillCount(2);
  human->_killer = human;

  human->Die();
  EXPECT_TRUE(human->_isDead);
  EXPECT_TRUE(human->_killed) << "no revive offer yet: straight to the final death";
  EXPECT_TRUE(human->isKilledByMySelf);
  // Every further way into the final death is tried, revive refused or not, and none may count
  // again.
  human->Die();
  human->KillPlayer(true, false);
  human->KillPlayer(false, true);
  Step(1);

  EXPECT_EQ(MatchStats::deaths, 1);
  EXPECT_EQ(MatchStats::gameOvers, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("totalKillAlltime"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("is_top_1"), 1) << "it led the match alone";
  EXPECT_TRUE(registry().EndZone) << "the territory's snapshot for the end screen";
  EXPECT_TRUE(human->PlayerZone() == nullptr || human->PlayerZone()->IsDestroyed());
  EXPECT_FALSE(human->Crown);
  EXPECT_FALSE(human->_playerNameObject);
  EXPECT_EQ(human->TrailLine()->positionCount(), 0);
}

// The end screen comes 2 s after the final death, 0.5 s after a refused revive offer; the
// match is over (a press of play starts another) once it shows.
TEST_F(DeathTest, TheEndScreenFollowsTheFinalDeathAfterItsDelay) {
  // Both passes share one scene, so the second match can start only because the first has ended
  // and its human is gone.
  for (const bool refusedRevive : {false, true}) {
    Player* human = StartMatchAndLand();
    ASSERT_NE(human, nullptr);
    Freeze(human);
    if (refusedRevive) {
      human->KillPlayer(true, false);
    } else {
      human->Die();
    }
    // Looked at 0.1 s before and after the delay: still playing at 1.9 s and over at 2.1 s, or at
    // 0.4 s and 0.6 s after a refusal.
    const float delay = refusedRevive ? 0.5f : 2.0f;
    StepSeconds(delay - 0.1f);
    EXPECT_TRUE(game->isPLaying) << "refused revive " << refusedRevive;
    EXPECT_TRUE(registry().myPlayer) << "the human's car stays until the end screen";
    StepSeconds(0.2f);
    EXPECT_FALSE(game->isPLaying) << "refused revive " << refusedRevive;
    Step(1);
    EXPECT_FALSE(registry().myPlayer);
  }
}

// A death in the tutorial removes the human at once and shows no end screen.
TEST_F(DeathTest, ADeathInTheTutorialShowsNoEndScreen) {
  game->isFinishIntro = false;
  ASSERT_TRUE(registry().SpawnPlayer(false));
  StepSeconds(1.3f);
  Ref<Player> human = registry().myPlayer;
  ASSERT_TRUE(human);
  human->Die();
  Step(1);
  EXPECT_FALSE(human) << "gone at once";
  // Longer than the 2 s an ordinary final death waits, so a late end screen would be caught.
  StepSeconds(2.5f);
  const UIManager& hub = *UIManager::Instance;
  EXPECT_FALSE(hub.IsShown(hub.references.GameOver));
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(PlayerPrefs::GetInt("totalKillAlltime", -1), -1) << "the tutorial adds nothing to the all-time statistics";
}

// A dying territory fades to its shadow colour while it sinks behind the ground, then goes.
TEST_F(DeathTest, ADyingTerritoryFadesToItsShadowAndSinks) {
  Zone* zone = AddStillBot({-30, 0});
  zone->ShadowColor = Color{0.2f, 0.1f, 0.05f, 1};
  Ref<GameObject> territory = &zone->gameObject();
  zone->Die();
  EXPECT_TRUE(zone->IsDestroyed());
  StepSeconds(0.1f);
  EXPECT_GT(zone->transform().position().z, 0.1f) << "sinking";
  // At 0.23 s the fade has reached its end colour while the object still exists; the next 0.1 s
  // passes the quarter second at which it goes.
  StepSeconds(0.13f);
  const Color now = zone->Renderer()->propertyBlock().GetColor("_Color").value_or(Color{});
  EXPECT_NEAR(glm::distance(glm::vec4(now.r, now.g, now.b, now.a), glm::vec4(0.2f, 0.1f, 0.05f, 1)), 0, 1e-4f);
  EXPECT_TRUE(territory);
  StepSeconds(0.1f);
  EXPECT_FALSE(territory) << "gone after a quarter of a second";
}

// Streaks are compared one by one and not summed: 2, 4 and 1 kills make 7 in the match, yet 4 is
// what replaces a stored 3.
struct HighestComboCase {
  std::string name;
  int stored;
  std::vector<int> streaks;  // kills of each streak in the match
  int expected;
};

const HighestComboCase kHighestComboCases[] = {
    {"TheMatchsLongestStreakWins", 3, {2, 4, 1}, 4},
    {"AnOlderRecordStays", 5, {2, 4}, 5},
    {"NoKillsKeepTheRecord", 2, {}, 2},
};

class HighestComboTest : public MatchFixture, public ::testing::WithParamInterface<HighestComboCase> {};

TEST_P(HighestComboTest, StoredAtTheFinalDeath) {
  const HighestComboCase& c = GetParam();
  PlayerPrefs::SetInt("hightest_combo", c.stored);
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  for (int kills : c.streaks) {
    for (int k = 0; k < kills; ++k) human->SetKillCount(human->_killCount + 1);
    // Ends the streak by hand instead of waiting for its time to run out; the match's kill count
    // runs on into the next streak.
    human->timeOutComboKill();
  }
  human->Die();
  EXPECT_EQ(PlayerPrefs::GetInt("hightest_combo"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Records, HighestComboTest, ::testing::ValuesIn(kHighestComboCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(DeathTest, ARespawnWithNowhereToStandTakesTheBotAway) {
  Player* bot = AddStillBotPlayer({-30, 0});
  Zone* zone = bot->PlayerZone();
  // With no outline left there is no point inside the territory to stand on. Respawn is called
  // directly, so the chance of staying plays no part.
  zone->GetPoints().clear();
  bot->Respawn();
  EXPECT_TRUE(bot->gameObject().isDestroyPending());
  EXPECT_TRUE(zone->IsDestroyed());
}
}  // namespace
