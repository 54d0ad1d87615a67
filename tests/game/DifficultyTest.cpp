// Difficulty: the stored level takes effect at the first lead of a start, its effects stop
// growing, and the human that leads raises it again every 180 s while it lives.
#include <string>

#include "match/MatchFixture.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
class StoredLevelTest : public MatchFixture {
public:
  void BeforeScene() override { PlayerPrefs::SetInt("DIFF_LEVEL", 7); }
};

TEST_F(StoredLevelTest, PlaysAtLevelZeroUntilTheFirstLeadThenContinuesFromTheStoredLevel) {
  EXPECT_EQ(game->difficuteLevel, 7);
  EXPECT_EQ(game->curObstacle, game->nbObstacleBase) << "the creation step ran at level 0";
  EXPECT_FLOAT_EQ(game->IASpeed, 10);
  Player* bot = AddStillBotPlayer({-40, 0});
  EXPECT_FLOAT_EQ(bot->_baseSpeedIA, 10);

  Player* human = StartMatchAndLand();  // as large as the bot and registered later: it leads
  ASSERT_NE(human, nullptr);
  ASSERT_TRUE(human->isTopThistime);
  EXPECT_EQ(game->difficuteLevel, 8);
  EXPECT_EQ(PlayerPrefs::GetInt("DIFF_LEVEL"), 8);
  EXPECT_EQ(game->curObstacle, 20) << "min(20, 5 + 8 x 2)";
  EXPECT_NEAR(game->IASpeed, 10.8f, 1e-5f);
  EXPECT_NEAR(bot->_baseSpeedIA, 10.8f, 1e-5f) << "every participant re-reads its speeds";
}

using DifficultyTest = MatchFixture;

TEST_F(DifficultyTest, EffectsStopGrowing) {
  const struct {
    int level;
    int obstacles;
    float botSpeed;
  } kLevels[] = {{1, 7, 10.1f}, {8, 20, 10.8f}, {20, 20, 12}, {40, 20, 12}};
  for (const auto& c : kLevels) {
    game->difficuteLevel = c.level - 1;
    game->difficuteLevelUp();
    EXPECT_EQ(game->difficuteLevel, c.level);
    EXPECT_EQ(game->curObstacle, c.obstacles) << "level " << c.level;
    EXPECT_NEAR(game->IASpeed, c.botSpeed, 1e-5f) << "level " << c.level;
    EXPECT_FLOAT_EQ(game->PlayerSpeed, 11);
  }
}

struct RaiseCase {
  std::string name;
  float livesFor;  // seconds after first leading
  int raises;      // the first lead's included
};

const RaiseCase kRaiseCases[] = {
    {"DeathWithinThreeMinutes", 170, 1},
    {"AliveFourHundredSeconds", 400, 3},  // at the lead, 180 s and 360 s
};

class RepeatedRaiseTest : public MatchFixture, public ::testing::WithParamInterface<RaiseCase> {};

TEST_P(RepeatedRaiseTest, EveryThreeMinutesWhileTheLeaderLives) {
  const RaiseCase& c = GetParam();
  const int start = game->difficuteLevel;
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  StepSeconds(c.livesFor - float(Time::time - human->lastTimeTop1));
  Ref<Player> alive = human;
  human->Die();
  StepSeconds(2.5f);  // the game-over screen, 2 s after the death, removes the human's object
  ASSERT_FALSE(alive);
  StepSeconds(400);
  EXPECT_EQ(game->difficuteLevel - start, c.raises);
}

INSTANTIATE_TEST_SUITE_P(Lives, RepeatedRaiseTest, ::testing::ValuesIn(kRaiseCases),
                         [](const auto& info) { return info.param.name; });
}  // namespace
