// The screen flow as a player goes through it, by presses routed through Input: home, play,
// the match HUD, the final death, game over, and back home or straight into another match.
#include <gtest/gtest.h>

#include <cstdio>

#include "bots/BotRoster.h"
#include "platform/storage/AppData.h"
#include "platform/ui/UIImage.h"
#include "ui/HubFixture.h"

namespace {
// Two decimals and a percent sign, so a share of 12.5 gives "12.50%". The tests compare this whole
// text with the label, so a change to the format on screen has to be made here too.
std::string Percent(float share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", double(share));
  return text;
}
}  // namespace

class FlowTest : public HubFixture {
protected:
  // The human's final death, as a touch of its trail by itself ends it.
  void DieAndWaitForGameOver(Player* human) {
    human->_killer = human;
    human->Die();
    // The two waits stand on either side of the 2 s delay: at 1.5 s the match HUD must still show,
    // at 2.1 s the end screen is up. Callers check the end screen themselves.
    StepSeconds(1.5f);
    EXPECT_EQ(ShownGroups(), "Game") << "the end screen waits 2 s after the death";
    StepSeconds(0.6f);
  }
};

TEST_F(FlowTest, PlayDieAndGoHome) {
  EXPECT_EQ(ShownGroups(), "Home");
  EXPECT_FALSE(game->isPLaying);

  ASSERT_TRUE(Press("PlayButton"));
  EXPECT_TRUE(game->isPLaying);
  EXPECT_EQ(ShownGroups(), "Game");
  StepSeconds(1.3f);  // the human drops in
  Player* human = registry().myPlayer.get();
  ASSERT_NE(human, nullptr);
  EXPECT_GT(human->_zonePercent, 0);
  EXPECT_EQ(TextOf("GameScoreText"), Percent(human->_zonePercent));
  EXPECT_EQ(TextOf("KillText"), "x0");
  EXPECT_EQ(ui().Find("PlayButton"), nullptr) << "the home screen's buttons are hidden in a match";

  // Copied before the death, because the human's object is gone one frame after the end screen
  // opens and could not be read for the comparison.
  const float finalShare = human->_zonePercent;
  DieAndWaitForGameOver(human);
  EXPECT_EQ(ShownGroups(), "GameOver");
  EXPECT_EQ(TextOf("GameOverScoreText"), Percent(finalShare));
  EXPECT_EQ(TextOf("GameOverKillText"), "x0");
  Step(1);
  EXPECT_FALSE(registry().myPlayer) << "the human's object goes with the end screen";
  EXPECT_FALSE(game->isPLaying);

  ASSERT_TRUE(Press("HomeButton"));
  EXPECT_EQ(ShownGroups(), "Home");
  EXPECT_EQ(game->matchesStarted, 1);
}

TEST_F(FlowTest, ReplayStartsTheNextMatchFromAFreshHud) {
  ASSERT_TRUE(Press("PlayButton"));
  StepSeconds(1.3f);
  Player* first = registry().myPlayer.get();
  ASSERT_NE(first, nullptr);
  first->SetKillCount(2);
  EXPECT_EQ(TextOf("KillText"), "x2");
  // Twenty pop-ups outlast the 2.1 s wait, so some are still queued when the end screen shows. The
  // check that the list is not empty proves this; without it, finding the list empty after the
  // replay would mean nothing.
  for (int i = 0; i < 20; ++i) hub->PlayFeedback("+1", Color::White());  // more than the end screen's wait shows
  DieAndWaitForGameOver(first);
  EXPECT_EQ(TextOf("GameOverKillText"), "x2");
  ASSERT_FALSE(hub->lstFeedBack.empty());

  ASSERT_TRUE(Press("ReplayButton"));
  EXPECT_EQ(ShownGroups(), "Game");
  EXPECT_TRUE(hub->lstFeedBack.empty()) << "the last match's pop-ups are not shown in this one";
  EXPECT_EQ(game->matchesStarted, 2);
  EXPECT_EQ(TextOf("KillText"), "x0");
  StepSeconds(1.3f);
  Player* second = registry().myPlayer.get();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(TextOf("GameScoreText"), Percent(second->_zonePercent));
}

TEST_F(FlowTest, PressesOnTheHudReachTheJoystick) {
  ASSERT_TRUE(Press("PlayButton"));
  StepSeconds(1.3f);
  // Over the share text, the middle of the screen and the ranking: nothing of the HUD takes a press.
  for (const char* name : {"GameScoreText", "KillText", "Rank1"}) {
    GameObject* o = ui().Find(name);
    ASSERT_NE(o, nullptr) << name;
    // A null hit at the label's centre means no widget takes the press, which leaves it to the
    // joystick.
    EXPECT_EQ(ui().Raycast(ui().ScreenPoint(*o->GetComponent<RectTransform>())), nullptr) << name;
  }
  EXPECT_EQ(ui().Raycast({kWidth / 2.0f, kHeight / 2.0f}), nullptr);
}

TEST_F(FlowTest, AWonMatchEndsOnTheGameOverScreenWithTheWinnerStillOnTheArena) {
  ASSERT_TRUE(Press("PlayButton"));
  StepSeconds(1.3f);
  Player* human = registry().myPlayer.get();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  // Twice the radius covers the arena wherever the human landed: from a spot on the rim the
  // farthest point is one radius to the centre plus one more beyond it.
  GrowTo(human->PlayerZone(), 2 * arena().Radius());  // the whole arena
  ASSERT_GE(human->_zonePercent, 100);
  StepSeconds(1.9f);
  EXPECT_EQ(ShownGroups(), "Game");
  StepSeconds(0.2f);  // 2 s after the win
  EXPECT_EQ(ShownGroups(), "GameOver");
  // The winner, unlike a dead human, is still alive here, so its share can be read directly after
  // the end screen opens.
  EXPECT_EQ(TextOf("GameOverScoreText"), Percent(human->_zonePercent));
  EXPECT_FALSE(game->isPLaying);
  Step(1);
  EXPECT_TRUE(registry().myPlayer) << "the winner stays until the player goes home";

  ASSERT_TRUE(Press("HomeButton"));
  EXPECT_EQ(ShownGroups(), "Home");
  EXPECT_FALSE(registry().myPlayer);
  EXPECT_FALSE(hub->victoryPlayer);
}

TEST_F(FlowTest, TheBotsAtAGameOverStartTheNextRunWithTheirTerritories) {
  AddStillBot({30, 0});
  AddStillBot({-30, 20});
  ASSERT_TRUE(Press("PlayButton"));
  StepSeconds(1.3f);
  Player* human = registry().myPlayer.get();
  ASSERT_NE(human, nullptr);
  // With no file before the death, the one read afterwards can only come from this match's game
  // over.
  EXPECT_FALSE(AppData::Exists(BotRoster::kFileName)) << "nothing is recorded before the game over";
  DieAndWaitForGameOver(human);
  ASSERT_EQ(ShownGroups(), "GameOver");
  const std::optional<std::string> text = AppData::ReadText(BotRoster::kFileName);
  ASSERT_TRUE(text) << "the game-over screen records the bots";
  const std::vector<ZoneData> recorded = BotRoster::ParseBotData(*text);
  ASSERT_EQ(recorded.size(), 2u);

  // The next start of the game, on the same data folder: the home screen's bots wear them.
  scene.reset();
  Random::InitState(2);
  // The old scene is destroyed before this one is built. The game and refs pointers led into the
  // old one and are fetched again; hub is not, so nothing below may use it.
  scene = std::make_unique<Scene>();
  refs = BuildGameScene(*scene);
  game = GameManager::api();
  game->isFinishIntro = true;
  // Three places are the human and two bots. Before play is pressed only the bots are on the
  // arena, hence the count of 2 below.
  game->NbPlayers = game->nbPlayerMax = 3;
  Step(10);
  ASSERT_EQ(registry().GetNbPlayers(), 2);
  for (const ZoneData& record : recorded) {
    bool worn = false;
    // Any bot may wear any record, so each record is looked for among all players. Points and
    // offset are compared exactly, so they must come through the saved text unchanged.
    for (Player* p : registry().Players())
      worn |= p->PlayerZone()->GetPoints() == record.lstZonePoint && p->PlayerZone()->Offset == record.zoneOffset;
    EXPECT_TRUE(worn) << "the record at " << record.zoneOffset.x << "," << record.zoneOffset.y;
  }
  EXPECT_TRUE(game->botRoster.lstBotData.empty()) << "each record serves one bot";
}

class StoredBestTest : public FlowTest {
protected:
  // The values are stored before the scene is built, so the hub finds them when it starts.
  void BeforeScene() override {
    PlayerPrefs::SetFloat("PLAYER_PREFS_BEST_SCORE", 40);
    PlayerPrefs::SetInt("totalKillAlltime", 5);
  }
};

TEST_F(StoredBestTest, TheHomeScreenShowsTheBestShareAndTheKillsOfAllMatches) {
  UIImage* bar = canvas().Find<UIImage>("BestBar");
  ASSERT_NE(bar, nullptr);
  // The bar's fill runs from 0 to 1, so a best share of 40 percent fills 0.4 of it.
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.4f);
  // Despite its name, this label shows the kills of all matches: 5 stored here, then 7 after a
  // match with 2 more.
  EXPECT_EQ(TextOf("BestScoreText"), "5");

  ASSERT_TRUE(Press("PlayButton"));
  StepSeconds(1.3f);
  Player* human = registry().myPlayer.get();
  ASSERT_NE(human, nullptr);
  human->SetKillCount(2);
  DieAndWaitForGameOver(human);
  ASSERT_TRUE(Press("HomeButton"));
  EXPECT_EQ(TextOf("BestScoreText"), "7");
}
