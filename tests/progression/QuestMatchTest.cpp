// Quests in the game scene: a match's end reaches the current quest, collecting pays through
// the economy, and a restart of the game keeps what was earned.
#include <gtest/gtest.h>

#include "../match/MatchFixture.h"
#include "match/Player.h"
#include "main/Screens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/QuestController.h"
#include "ui/QuestPanel.h"

namespace {
// Runs a game scene from MatchFixture and checks that match results and purchases reach the quest
// controller and that its state shows in the quest panel. Play goes in through the player, the
// game manager or a pressed button; the effects are read back from QuestController::api,
// QuestPanel::Instance and the game's coins. Screen and match changes are checked after Step has
// run some frames. The fixture's scene, refs and game belong together, so a case that rebuilds the
// scene has to renew them as a set.
class QuestMatchTest : public MatchFixture {};

TEST_F(QuestMatchTest, ANewPlayersFirstMatchAdvancesTheFirstQuestAndCollectingPaysAndShowsTheNext) {
  QuestController* quests = QuestController::api;
  ASSERT_NE(quests, nullptr);
  ASSERT_NE(quests->getCurQuest(), nullptr);
  // Copied by value, because the current quest moves on when this one completes and the checks
  // below still need its id, names and gold.
  const QuestInfo first = *quests->getCurQuest();
  EXPECT_EQ(first.Type(), QuestType::OwnedZone);
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  // The share is a fraction and the cast truncates, so a product of 2.99999 would read as 2; the
  // small addition lifts it to 3.
  const int percent = int(human->_zonePercent * 100.0f + 1e-4f);
  ASSERT_GT(percent, 0);
  human->Die();
  Step(2);
  Quest* view = quests->Find(first.questID);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Progress(), std::min(percent, first.needStatus)) << "the final share reached the quest";
  ASSERT_TRUE(view->questIsDone()) << "the first quest asks for less than a start territory";
  EXPECT_EQ(quests->getCurQuest()->questID, first.nextQuestCompleted) << "the next quest is current";
  QuestPanel* note = QuestPanel::Instance;
  ASSERT_TRUE(note && note->newQuest && note->newQuest->activeSelf());
  EXPECT_EQ(note->txtNewQuestComplete->text, "Mission complete: " + first.questName);
  EXPECT_EQ(note->txtNextQuestTitle->text, "Next mission: " + quests->getCurQuest()->questName);

  // Read after the death has been processed, so the difference below is the quest's gift alone.
  const int coins = game->Coins();
  ASSERT_TRUE(quests->recieveQuestGift(first.questID));
  EXPECT_EQ(game->Coins(), coins + first.questGold);

  // A restart of the game: a new scene over the same store.
  const int next = quests->getCurQuest()->questID;
  // The old scene is destroyed before the new one is built; the assignment alone would construct
  // the second while the first still existed. The refs, game and quests pointers are then fetched
  // again, since they pointed into the old scene.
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
  // The key "17" is the quest type, the one a trail purchase advances. With a need of 1, a single
  // matching purchase completes the quest.
  const std::string list = R"({"quest_version":1,"quest_data":{"17":[{"quest_id":1,"quest_name":"Buy a trail","need":1,"gift":[{"gift":"gold","quantity":5}]}]}})";
  ASSERT_TRUE(quests->Load(list, ""));
  QuestController::OnBought(ItemShopType::Zone, 0);
  EXPECT_EQ(quests->Find(1)->Progress(), 0);
  QuestController::OnBought(ItemShopType::Trail, 0);
  EXPECT_TRUE(quests->Find(1)->questIsDone());
}
}  // namespace

namespace {
class QuestViewTest : public MatchFixture {};

// Gives null for a null object, a missing child or a child without a Text, so callers can assert
// on the result.
Text* TextOf(GameObject* o, const std::string& child) {
  if (!o) return nullptr;
  Transform* t = o->transform().Find(child);
  return t ? t->gameObject().GetComponent<Text>() : nullptr;
}

// The row of a quest, found by its index text (complete quests are sorted first).
GameObject* RowOf(QuestPanel& view, int questId) {
  if (!view.rows) return nullptr;
  for (Transform* row : view.rows->transform().children()) {
    Text* index = TextOf(&row->gameObject(), "QuestIndex");
    // Rows without an index text are skipped.
    if (index && index->text == std::to_string(questId)) return &row->gameObject();
  }
  return nullptr;
}

// The panel lists the quests, its GET collects through the economy, and the match's HUD
// names the current mission.
TEST_F(QuestViewTest, ThePanelCollectsAndTheHudNamesTheMission) {
  QuestPanel* view = QuestPanel::Instance;
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Screens::Open("quests"));
  ASSERT_TRUE(view->panel && view->panel->activeSelf());
  GameObject* row = RowOf(*view, 1);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(TextOf(row, "QuestTitle"), nullptr);
  EXPECT_EQ(TextOf(row, "QuestTitle")->text, "Own 2% of the arena");
  Button* main = row->transform().Find("QuestMain")->gameObject().GetComponent<Button>();
  EXPECT_TRUE(main->interactable) << "the current quest";
  EXPECT_NE(row->transform().Find("QuestGo"), nullptr);
  GameObject* second = RowOf(*view, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->transform().Find("QuestMain")->gameObject().GetComponent<Button>()->interactable)
      << "neither complete nor current";
  EXPECT_EQ(second->transform().Find("QuestGo"), nullptr);

  view->closeQuest();
  game->Play(false);
  Step(2);
  ASSERT_TRUE(view->box && view->box->activeSelf());
  EXPECT_EQ(view->txtBoxTitle->text, "Mission 1 :");
  EXPECT_EQ(view->txtBoxName->text, "Own 2% of the arena");

  QuestController* quests = QuestController::api;
  // 5 percent is above the 2 the quest asks for, so quest 1 completes without a match end and its
  // button now collects.
  quests->checkOwnedZone(5);
  view->showQuest();
  Step(1);
  const int coins = game->Coins();
  // The row is looked up again, since the panel has been shown anew.
  ASSERT_NE(RowOf(*view, 1), nullptr);
  Button* get = RowOf(*view, 1)->transform().Find("QuestMain")->gameObject().GetComponent<Button>();
  get->Press();
  EXPECT_EQ(game->Coins(), coins + 100);
  EXPECT_TRUE(view->reward->activeSelf());
  EXPECT_EQ(view->txtRewardTitle->text, "Own 2% of the arena");
  EXPECT_TRUE(view->btnDouble->activeSelf()) << "a gold gift: its double is offered";
  Step(2);
  EXPECT_EQ(view->txtBoxTitle->text, "Mission 2 :");
}

TEST_F(QuestViewTest, TheDailyPanelOnTheFirstDayOffersDayOneAndCountsIt) {
  QuestPanel* view = QuestPanel::Instance;
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Screens::Open("daily"));
  EXPECT_EQ(view->txtDailyCounter->text, "0/6");
  const int coins = game->Coins();
  Transform* dlg = view->dailyPanel->transform().Find("DailyDialog");
  // Day two is pressed first and must pay nothing, as its turn has not come; day one then pays
  // 2000 and moves the counter.
  dlg->Find("Day2")->gameObject().GetComponent<Button>()->Press();
  EXPECT_EQ(game->Coins(), coins);
  dlg->Find("Day1")->gameObject().GetComponent<Button>()->Press();
  EXPECT_EQ(game->Coins(), coins + 2000);
  EXPECT_EQ(view->txtDailyCounter->text, "1/6");
  EXPECT_TRUE(dlg->Find("Day1")->Find("DayCheck")->gameObject().activeSelf());
}
}  // namespace
