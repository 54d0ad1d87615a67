// Shares: what a gain pays, how the ranking orders and crowns, how long the human leads, and
// the victory at 100 %.
#include <cmath>
#include <string>

#include "MatchFixture.h"
#include "match/MatchStats.h"
#include "main/Sprites.h"
#include "match/PlayerName.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/UIManager.h"

namespace {
using ShareTest = MatchFixture;

struct GainCase {
  float delta;  // percentage points
  std::string feedback;
  int coins;
};

// Deltas exact in binary, so the rounding seen is the rule's, not the float's.
const GainCase kGainCases[] = {
    {0.00390625f, "", 0},        // 0.39 hundredths: rounds to +0.00%, shown as nothing
    {0.125f, "+0.12%", 6},       // 12.5 hundredths: halves go to even
    {0.375f, "+0.38%", 18},
    {0.015625f, "+0.02%", 0},    // shown, but below 0.02 points no coin
    {0.03125f, "+0.03%", 1},
    {1.25f, "+1.25%", 62},
    {1.5f, "+1.50%", 75},
    {-0.5f, "", -25},            // a loss shows nothing; negative coins are never paid
};

TEST(ShareGainTest, FeedbackRoundsToHundredthsAndCoinsTruncate) {
  for (const GainCase& c : kGainCases) {
    EXPECT_EQ(Player::ShareFeedbackText(c.delta), c.feedback) << c.delta;
    EXPECT_EQ(Player::ShareCoins(c.delta), c.coins) << c.delta;
  }
}

TEST_F(ShareTest, TheFirstSharePaysNothingLaterGainsPayTheHuman) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  Player* bot = AddStillBotPlayer({-40, 0});
  EXPECT_GT(human->_zonePercent, 0.5f);
  EXPECT_EQ(human->goldForKill, 0) << "its whole first share was not a gain";

  const float before = human->_zonePercent;
  GrowTo(human->PlayerZone(), 10);
  const float delta = human->_zonePercent - before;
  ASSERT_GT(delta, 0.5f);
  EXPECT_EQ(human->goldForKill, Player::ShareCoins(delta));

  GrowTo(bot->PlayerZone(), 10);
  EXPECT_EQ(bot->goldForKill, 0) << "bots earn no coins";
}

// With feedbacks on, the human's gain shows its share and its coins; a bot's shows nothing.
TEST_F(ShareTest, OnlyTheHumansGainsShowFeedback) {
  game->EnableFeedbacks = true;
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  Player* bot = AddStillBotPlayer({-40, 0});
  UIManager& hub = *UIManager::Instance;
  const size_t queued = hub.lstFeedBack.size();
  GrowTo(bot->PlayerZone(), 10);
  EXPECT_EQ(hub.lstFeedBack.size(), queued) << "a bot's gain";
  GrowTo(human->PlayerZone(), 10);
  EXPECT_EQ(hub.lstFeedBack.size(), queued + 2) << "the share gained, then the coins";
}

TEST_F(ShareTest, RankingBestFirstLaterRegisteredFirstAmongEqualsWithoutTheDead) {
  Player* a = AddStillBotPlayer({-40, 0});
  Player* b = AddStillBotPlayer({0, 40});
  Player* c = AddStillBotPlayer({40, 0});
  Player* d = AddStillBotPlayer({0, -40});
  Player* e = AddStillBotPlayer({60, 60});
  for (Player* p : {a, b, c, d, e})  // more icons than ranks that show one
    p->playerName->indexSprite.assign(5, Sprites::Medal());
  GrowTo(a->PlayerZone(), 5);
  // b, c, d and e hold equal circles.
  std::vector<Player*> ranking = registry().GetSortedPlayerList();
  EXPECT_EQ(ranking, (std::vector<Player*>{a, e, d, c, b}));
  for (size_t k = 0; k < ranking.size(); ++k) {
    EXPECT_EQ(ranking[k]->curPlayerIndex, int(k));
    const PlayerName* label = ranking[k]->playerName.get();
    ASSERT_TRUE(label && label->imgRanking);
    EXPECT_EQ(label->imgRanking->visible, k < 3) << "only the three leaders show a rank icon; rank " << k;
    if (k < 3) {
      EXPECT_EQ(label->imgRanking->texture, label->indexSprite[k]);
    }
  }
  EXPECT_TRUE(a->_isKing);
  EXPECT_FALSE(e->_isKing);

  c->PlayerZone()->Die();
  Step(30);  // the territory is gone once its death animation ends
  ranking = registry().GetSortedPlayerList();
  EXPECT_EQ(ranking, (std::vector<Player*>{a, e, d, b}));
}

TEST_F(ShareTest, TopOneTimeAddsUpTheHumansLeads) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  ASSERT_TRUE(human->isInTopInTop1) << "alone on the arena, it leads from its creation";
  const int level = game->difficuteLevel;
  GrowTo(human->PlayerZone(), 4);  // ahead of the bot that comes now
  Player* bot = AddStillBotPlayer({-40, 0});
  ASSERT_TRUE(human->isInTopInTop1);

  // Whole frames: every Step adds the same frame time to the clock.
  auto stepUntil = [this](double since, float seconds) {
    while (Time::time - since < double(seconds) - kDt / 2) Step(1);
  };
  stepUntil(human->lastTimeTop1, 12.5f);
  GrowTo(bot->PlayerZone(), 6);
  EXPECT_FALSE(human->isInTopInTop1);
  EXPECT_NEAR(human->totalTimeTop1, 12.5f, 1e-3f);

  StepSeconds(4);
  GrowTo(human->PlayerZone(), 8);
  EXPECT_TRUE(human->isInTopInTop1);
  stepUntil(human->lastTimeTop1, 3);
  GrowTo(bot->PlayerZone(), 10);
  EXPECT_NEAR(human->totalTimeTop1, 15.5f, 1e-3f);
  EXPECT_FALSE(bot->isInTopInTop1) << "only the human is timed";
  EXPECT_EQ(game->difficuteLevel, level) << "the first lead raised the level once, at the match's start";
}

struct CrownCase {
  std::string name;
  bool forceCrown, crownDisabled;
  bool humanCrown;  // shown while a bot leads
};

const CrownCase kCrownCases[] = {
    {"NormalModeShowsNone", false, false, false},
    {"ForcedOnTheHuman", true, false, true},
    {"DisabledWinsOverForced", true, true, false},
};

class CrownTest : public MatchFixture, public ::testing::WithParamInterface<CrownCase> {};

TEST_P(CrownTest, WhoWearsIt) {
  const CrownCase& c = GetParam();
  game->ForceCrownOnPlayer = c.forceCrown;
  game->CrownDisabled = c.crownDisabled;
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  Player* bot = AddStillBotPlayer({-40, 0});
  GrowTo(bot->PlayerZone(), 8);
  ASSERT_TRUE(human->Crown && bot->Crown);
  EXPECT_EQ(human->Crown->activeSelf(), c.humanCrown);
  EXPECT_FALSE(bot->Crown->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Modes, CrownTest, ::testing::ValuesIn(kCrownCases),
                         [](const auto& info) { return info.param.name; });

// The dead keep the share they died with: the end screen shows it.
TEST_F(ShareTest, ADeadParticipantsShareStaysAsItWas) {
  Player* killer = AddStillBotPlayer({40, 0});
  Player* bot = AddStillBotPlayer({-40, 0});
  const float share = bot->_zonePercent;
  bot->_isDead = true;  // as it is from its death until it respawns
  GrowTo(bot->PlayerZone(), 10);
  EXPECT_EQ(bot->_zonePercent, share);
  GrowTo(killer->PlayerZone(), 10);
  EXPECT_GT(killer->_zonePercent, share);
}

TEST_F(ShareTest, TheWholeArenaWinsTheMatchForTheHumanOnly) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  Player* bot = AddStillBotPlayer({-40, 0});
  GrowTo(bot->PlayerZone(), 150);
  EXPECT_FLOAT_EQ(bot->_zonePercent, 100);
  EXPECT_FALSE(bot->_victory);
  EXPECT_FALSE(registry().EndZone);

  std::vector<Vec2> nearlyAll;  // 99.3 % of the ground reads 99.8 %: not yet a win
  MakeZoneCircle({0, 0}, arena().Radius() * std::sqrt(0.993f), 200, nearlyAll);
  human->PlayerZone()->GenerateZoneMesh(nearlyAll);
  human->SetPercent();
  ASSERT_GT(human->_zonePercent, 99.5f);
  ASSERT_LT(human->_zonePercent, 100.0f);
  EXPECT_FALSE(human->_victory);

  GrowTo(human->PlayerZone(), 150);
  EXPECT_TRUE(human->_victory);
  EXPECT_TRUE(registry().EndZone) << "the snapshot for the end screen";
  const GameObject* snapshot = registry().EndZone.get();
  human->SetPercent();  // still 100 %: the victory steps do not run again
  EXPECT_EQ(registry().EndZone.get(), snapshot);
  EXPECT_FALSE(human->_killed);
  StepSeconds(2.1f);
  EXPECT_TRUE(human->_killed);
  EXPECT_EQ(MatchStats::gameOvers, 0) << "a win reports no game over";
  EXPECT_TRUE(human->PlayerZone() == nullptr || human->PlayerZone()->IsDestroyed());
}
}  // namespace
