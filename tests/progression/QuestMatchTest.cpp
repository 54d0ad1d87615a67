// Quests in the game scene: a match's end reaches the current quest, collecting pays through
// the economy, and a restart of the game keeps what was earned.
#include <gtest/gtest.h>

#include "../match/MatchFixture.h"
#include "match/Player.h"
#include "progression/QuestController.h"

namespace {
class QuestMatchTest : public MatchFixture {};

TEST_F(QuestMatchTest, ANewPlayersFirstMatchAdvancesTheFirstQuestAndCollectingPaysAndShowsTheNext) {
  QuestController* quests = QuestController::api;
  ASSERT_NE(quests, nullptr);
  ASSERT_NE(quests->getCurQuest(), nullptr);
  const QuestInfo first = *quests->getCurQuest();
  EXPECT_EQ(first.Type(), QuestType::OwnedZone);
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  const int percent = int(human->_zonePercent * 100.0f + 1e-4f);
  ASSERT_GT(percent, 0);
  human->Die();
  Step(2);
  Quest* view = quests->Find(first.questID);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Progress(), std::min(percent, first.needStatus)) << "the final share reached the quest";
  ASSERT_TRUE(view->questIsDone()) << "the first quest asks for less than a start territory";
  EXPECT_EQ(quests->getCurQuest()->questID, first.nextQuestCompleted) << "the next quest is current";

  const int coins = game->Coins();
  ASSERT_TRUE(quests->recieveQuestGift(first.questID));
  EXPECT_EQ(game->Coins(), coins + first.questGold);

  // A restart of the game: a new scene over the same store.
  const int next = quests->getCurQuest()->questID;
  scene.reset();
  scene = std::make_unique<Scene>();
  refs = BuildGameScene(*scene);
  game = GameManager::api();
  Step(4);
  quests = QuestController::api;
  ASSERT_NE(quests, nullptr);
  EXPECT_EQ(quests->Find(first.questID), nullptr) << "collected once";
  ASSERT_NE(quests->getCurQuest(), nullptr);
  EXPECT_EQ(quests->getCurQuest()->questID, next);
  EXPECT_EQ(game->Coins(), coins + first.questGold);
}

TEST_F(QuestMatchTest, AShopPurchaseReachesAPurchaseQuest) {
  QuestController* quests = QuestController::api;
  ASSERT_NE(quests, nullptr);
  const std::string list = R"({"quest_version":1,"quest_data":{"17":[{"quest_id":1,"quest_name":"Buy a trail","need":1,"gift":[{"gift":"gold","quantity":5}]}]}})";
  ASSERT_TRUE(quests->Load(list, ""));
  QuestController::OnBought(ItemShopType::Zone, 0);
  EXPECT_EQ(quests->Find(1)->Progress(), 0);
  QuestController::OnBought(ItemShopType::Trail, 0);
  EXPECT_TRUE(quests->Find(1)->questIsDone());
}
}  // namespace
