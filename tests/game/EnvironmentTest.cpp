// Environments: the one won last is played; what "ENVIRONMENT_UNLOCKED" may hold.
#include <gtest/gtest.h>

#include "game/EnvironmentController.h"
#include "game/GameManager.h"
#include "geometry/LogCapture.h"
#include "match/MatchFixture.h"
#include "match/Playground.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/UnlockMapAlert.h"

namespace {
// Checks how the stored list of environments is read, which environment a match plays, and what
// winning one changes. The text cases call ParseUnlocked directly, while the others run in a
// MatchFixture scene whose BeforeScene writes the list, because the controller takes its
// environment at creation. Winning extends the list and sets preMapUnlocked. The next Play with
// the controller enabled then switches to the new environment and clears preMapUnlocked.
struct Stored {
  const char* what;
  const char* text;
  std::vector<EnvironmentType> list;
  size_t logLines;  // one a bad entry, one more when nothing is left
};
class UnlockedTextTest : public ::testing::TestWithParam<Stored> {};

// The stored text holds these as 1, 2 and 3 in this order, so "1,3,2" reads as Snow, Meadow,
// Desert.
constexpr auto S = EnvironmentType::Snow, D = EnvironmentType::Desert, M = EnvironmentType::Meadow;

// Order is compared as well as content, because the last entry decides which environment is
// played.
TEST_P(UnlockedTextTest, BadEntriesAreSkippedAndNothingLeftIsSnow) {
  LogCapture log;
  EXPECT_EQ(EnvironmentController::ParseUnlocked(GetParam().text), GetParam().list);
  EXPECT_EQ(log.Count("ENVIRONMENT"), GetParam().logLines);
}

// The log counts follow from the entries. "snow,x2" has two bad entries and leaves nothing, so 2 +
// 1 = 3; "1,4,9" also has two bad entries but keeps Snow, so 2. Empty text counts as one bad entry
// plus the line for nothing left. A repeat is dropped without a log line and keeps its first
// place.
INSTANTIATE_TEST_SUITE_P(Texts, UnlockedTextTest,
                         ::testing::Values(Stored{"InOrderWon", "1,3,2", {S, M, D}, 0},
                                           Stored{"Spaces", " 1 , 2", {S, D}, 0},
                                           Stored{"Empty", "", {S}, 2},
                                           Stored{"NotNumbers", "snow,x2", {S}, 3},
                                           Stored{"Zero", "0", {S}, 2},
                                           Stored{"PastTheLast", "1,4,9", {S}, 2},
                                           Stored{"Negative", "-1,3", {M}, 1},
                                           Stored{"HalfNumber", "2x,3", {M}, 1},
                                           Stored{"EmptyEntry", "1,,2", {S, D}, 1},
                                           Stored{"Repeated", "2,2,1", {D, S}, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

class EnvironmentTest : public MatchFixture {
protected:
  void BeforeScene() override {
    // With `stored` empty the key isn't written, so the test runs as for a player who has no list
    // yet.
    if (!stored.empty()) PlayerPrefs::SetString(EnvironmentController::ENVIROMENT_UNLOCKED, stored);
  }
  // Enabling comes before Play so that the match is set up with the environment's player count and
  // radius.
  void PlayWithEnvironments() {
    EnvironmentController::api()->SetEnabled(true);
    game->Play(false);
  }
  std::string stored;
};

TEST_F(EnvironmentTest, SnowPlaysFifteenOnRadiusOneHundred) {
  PlayWithEnvironments();
  EXPECT_EQ(EnvironmentController::api()->curEnviroment, S);
  EXPECT_EQ(game->NbPlayers, 15);
  EXPECT_EQ(game->nbPlayerMax, 15);
  EXPECT_FLOAT_EQ(arena().Radius(), 100);
  // Enough steps for the bots to be topped up: 15 players, less one, is 14 registered.
  Step(40);
  EXPECT_EQ(registry().GetNbPlayers(), 14) << "the top-up keeps one less registered";
}

class WonEnvironmentTest : public EnvironmentTest {
protected:
  void BeforeScene() override {
    // Set before the base method runs, since that is what writes it to the preferences.
    stored = "1,3,2";
    EnvironmentTest::BeforeScene();
  }
};

TEST_F(WonEnvironmentTest, TheLastWonIsPlayedAndWinningItAgainChangesNothing) {
  EnvironmentController& env = *EnvironmentController::api();
  EXPECT_EQ(env.curEnviroment, D) << "taken at creation";
  PlayWithEnvironments();
  EXPECT_EQ(env.curEnviroment, D);
  EXPECT_EQ(game->NbPlayers, 20);
  EXPECT_FLOAT_EQ(arena().Radius(), 110);
  EXPECT_EQ(arena().zonePoints().size(), 734u);
  ASSERT_NE(env.getListObjstacle(), nullptr);
  // Meadow is already in "1,3,2", so it is neither added again nor moved to the end, and no new
  // win is left waiting to be shown.
  env.unlockEnviroment(M);
  EXPECT_EQ(PlayerPrefs::GetString(EnvironmentController::ENVIROMENT_UNLOCKED), "1,3,2");
  EXPECT_EQ(env.preMapUnlocked, EnvironmentType::Unknow);
}

TEST_F(EnvironmentTest, AWonEnvironmentIsStoredAndPlayedFromTheNextMatch) {
  EnvironmentController& env = *EnvironmentController::api();
  std::vector<EnvironmentType> shown;
  env.onEnvironmentShown = [&](EnvironmentType e) { shown.push_back(e); };
  env.unlockEnviroment(M);
  EXPECT_EQ(PlayerPrefs::GetString(EnvironmentController::ENVIROMENT_UNLOCKED), "1,3");
  EXPECT_EQ(env.preMapUnlocked, M);
  EXPECT_EQ(env.curEnviroment, S) << "not before the next match";
  // An environment that can't be won leaves the stored list as it was.
  env.unlockEnviroment(EnvironmentType::Galaxy);
  EXPECT_EQ(PlayerPrefs::GetString(EnvironmentController::ENVIROMENT_UNLOCKED), "1,3") << "never won";
  PlayWithEnvironments();
  EXPECT_EQ(env.curEnviroment, M);
  EXPECT_EQ(game->NbPlayers, 25);
  EXPECT_FLOAT_EQ(arena().Radius(), 120);
  // Exactly one entry: Snow isn't announced on the way, and Meadow isn't announced twice.
  EXPECT_EQ(shown, std::vector<EnvironmentType>{M});
  EXPECT_EQ(env.preMapUnlocked, EnvironmentType::Unknow);
}

TEST_F(EnvironmentTest, AQuestWinIsAnnouncedAndTheCallbackRunsOnceOnOk) {
  EnvironmentController& env = *EnvironmentController::api();
  UnlockMapAlert* alert = UnlockMapAlert::api();
  ASSERT_NE(alert, nullptr);
  int calls = 0;
  env.showMapUnlocked(D, [&] { ++calls; });
  EXPECT_TRUE(alert->panel->activeSelf());
  EXPECT_EQ(alert->txtMapName->text, "Desert Unlocked");
  // Pictures count from 0 while stored numbers count from 1, so Desert, stored as 2, uses picture
  // 1.
  EXPECT_EQ(alert->imgMap->texture, alert->lstMapSprite.at(1));
  // The win is stored as soon as the pop-up opens, so it doesn't depend on OK being pressed.
  EXPECT_EQ(PlayerPrefs::GetString(EnvironmentController::ENVIROMENT_UNLOCKED), "1,2");
  EXPECT_EQ(calls, 0);
  alert->btnOk->Press();
  alert->btnOk->Press();  // a second press on a closed pop-up
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(alert->panel->activeSelf());
}

TEST_F(EnvironmentTest, EveryEnvironmentHasItsOwnObstacles) {
  EnvironmentController& env = *EnvironmentController::api();
  for (EnvironmentType e : {S, D, M}) {
    // Set directly, without unlocking, because the obstacle list depends on the current
    // environment alone.
    env.curEnviroment = e;
    const std::vector<Template>* list = env.getListObjstacle();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->empty());
  }
  // An environment without obstacles gives a null pointer rather than an empty list, so a caller
  // has to check before reading it.
  env.curEnviroment = EnvironmentType::Galaxy;
  EXPECT_EQ(env.getListObjstacle(), nullptr);
}
}  // namespace
