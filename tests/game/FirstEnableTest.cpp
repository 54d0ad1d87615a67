// The game controller's first-enable step runs once per scene: the object switched off and on
// again (as a pause of the whole manager object would) changes nothing of the running game.
#include "match/MatchFixture.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/UIManager.h"

namespace {
using FirstEnableTest = MatchFixture;

TEST_F(FirstEnableTest, RunsOncePerSceneNotOnEveryReactivation) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  game->difficuteLevel = 4;  // risen in this run, not yet stored
  PlayerPrefs::SetInt("DIFF_LEVEL", 9);
  game->CameraMinSize = 12;
  for (int round = 0; round < 2; ++round) {
    game->SetEnabled(false);
    Step(1);
    game->SetEnabled(true);
    Step(1);
    game->gameObject().SetActive(false);
    Step(1);
    game->gameObject().SetActive(true);
    Step(5);
  }
  EXPECT_EQ(game->difficuteLevel, 4) << "the stored level is read at the first enable only";
  EXPECT_EQ(game->CameraMinSize, 12);
  EXPECT_TRUE(game->isPLaying);
  ASSERT_NE(UIManager::Instance, nullptr);
  const UIManager& hub = *UIManager::Instance;
  ASSERT_TRUE(hub.references.Game && hub.references.Home);
  EXPECT_TRUE(hub.references.Game->activeSelf()) << "the hub stays on the match";
  EXPECT_FALSE(hub.references.Home->activeSelf());
}
}  // namespace
