// The joins around the home screen, pressed as a player does: a quest reward collected in the
// panel makes the rating offer come once back over home, the rating panel covers the turning
// car, the match HUD names the mission only while it is to do, and the free gift's skin.
#include <gtest/gtest.h>

#include "game/GameServicesFixture.h"
#include "game/PopupVideoReward.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "progression/InventoryManager.h"
#include "progression/QuestController.h"
#include "ui/AlertController.h"
#include "ui/QuestPanel.h"

namespace {
// Presses the home screen's widgets by name and checks what the joined parts do in answer: quests,
// rating offer, turning car, match HUD and gifts. Helpers bring the hub into a known state by
// setting its fields, the preferences and the online flag directly, and the tests then go on
// through button presses and frames. Several tests run two rounds on one scene, so the second
// round starts from what the first left behind. The quest controller is looked up in SetUp and has
// to offer a current quest, or the test stops there.
class HubGlueTest : public GameServicesFixture {
protected:
  void SetUp() override {
    GameServicesFixture::SetUp();
    quests = QuestController::api;
    ASSERT_NE(quests, nullptr);
    ASSERT_NE(quests->getCurQuest(), nullptr);
  }
  void TearDown() override {
    // The flag is static and outlives the fixture, so it is put back to offline for the tests that
    // follow.
    PopupVideoReward::connectedInternet = false;
    GameServicesFixture::TearDown();
  }
  // An even launch on a later day, online, never answered: the offer only waits for its cause.
  void MakeRatingDue() {
    // isReceivedQuestReward is deliberately not set here: it is the cause still lacking, and the
    // look-only round below shows that these settings alone bring no panel.
    hub->timeLogined = 2;
    hub->isShowRatingApp = false;
    PlayerPrefs::SetString("FirstDayLogin", "111999");
    PopupVideoReward::connectedInternet = true;
  }
  // The GET button of a complete quest in the open panel, or none.
  GameObject* GetButton() {
    GameObject* rows = canvas().Find("QuestRows");
    if (!rows) return nullptr;
    // Walks row, QuestMain, Label and takes the first row whose label reads GET; rows lacking one
    // of these children are passed over.
    for (Transform* row : rows->transform().children())
      if (Transform* main = row->Find("QuestMain"))
        if (Transform* label = main->Find("Label"); label && label->gameObject().GetComponent<Text>()->text == "GET")
          return &main->gameObject();
    return nullptr;
  }
  void CompleteTheCurrentQuest() {
    const QuestInfo& cur = *quests->getCurQuest();
    // The goal is reached by reporting an owned zone, which fits this quest type alone. A failing
    // ASSERT leaves just this helper, not the calling test.
    ASSERT_EQ(cur.Type(), QuestType::OwnedZone);
    // Reports exactly the quest's own needStatus, so the quest is complete whatever goal it
    // carries.
    quests->checkOwnedZone(cur.needStatus);
  }

  QuestController* quests = nullptr;
};

TEST_F(HubGlueTest, ARewardCollectedInThePanelBringsTheRatingOfferOneSecondBackOverHome) {
  // Both rounds share one hub. With the look-only round first, that round starts before a reward
  // has been collected; the collecting round ends with isReceivedQuestReward true.
  for (const bool collect : {false, true}) {
    SCOPED_TRACE(collect ? "a reward collected" : "the panel only looked at");
    MakeRatingDue();
    hub->Home();
    Step(1);
    if (collect) CompleteTheCurrentQuest();
    ASSERT_TRUE(Press("QuestTile"));
    EXPECT_FALSE(Shown("SkinPreview")) << "the panel covers the turning car";
    if (collect) {
      ASSERT_TRUE(Press(GetButton()));
      ASSERT_TRUE(Press("QuestRewardOk"));
      // Longer than the one-second delay, so an offer timed from the collecting itself would
      // already be showing over the panel.
      StepSeconds(1.5f);
      EXPECT_FALSE(Shown("RatingPanel")) << "not over the open panel";
    }
    ASSERT_TRUE(Press("QuestBack"));
    EXPECT_TRUE(Shown("SkinPreview"));
    // The delay counts from the return to home: nothing at 0.9 s, and the further 0.1 s below
    // completes the second. The frame after each advance lets the hub see the new time.
    clock.Advance(0.9);
    Step(1);
    EXPECT_FALSE(Shown("RatingPanel"));
    clock.Advance(0.1);
    Step(1);
    EXPECT_EQ(Shown("RatingPanel"), collect);
    EXPECT_EQ(hub->isReceivedQuestReward, collect);
    // The remaining checks need an open rating panel, which the look-only round does not get.
    if (!collect) continue;
    EXPECT_FALSE(Shown("SkinPreview")) << "the rating panel covers the turning car";
    ASSERT_TRUE(Press("RatingLater"));
    EXPECT_FALSE(Shown("RatingPanel"));
    EXPECT_TRUE(Shown("SkinPreview")) << "and brings it back";
  }
}

TEST_F(HubGlueTest, TheMissionsAndTheDailyGiftsCoverTheTurningCarWhileOpen) {
  struct Panel {
    const char* open;
    const char* close;
  };
  for (const Panel p : {Panel{"QuestTile", "QuestBack"}, {"DailyTile", "DailyClose"}}) {
    SCOPED_TRACE(p.open);
    // Also a check between rounds: closing the first panel must have brought the car back before
    // the second is opened.
    ASSERT_TRUE(Shown("SkinPreview"));
    ASSERT_TRUE(Press(p.open));
    EXPECT_FALSE(Shown("SkinPreview"));
    ASSERT_TRUE(Press(p.close));
    EXPECT_TRUE(Shown("SkinPreview"));
  }
}

TEST_F(HubGlueTest, TheHudNamesTheMissionOnlyWhileItIsBelowItsGoal) {
  struct Box {
    const char* name;
    bool complete;  // the current quest reached its goal before the match
    bool shown;
  };
  for (const Box b : {Box{"to do", false, true}, {"done, not yet collected", true, false}}) {
    SCOPED_TRACE(b.name);
    // The reward is left uncollected, so the finished quest is still the current one when the
    // match starts.
    if (b.complete) CompleteTheCurrentQuest();
    game->Play(false);
    Step(2);
    ASSERT_EQ(ShownGroups(), "Game");
    EXPECT_EQ(Shown("QuestBox"), b.shown);
    if (b.shown) EXPECT_EQ(TextOf("QuestBoxTitle"), "Mission " + std::to_string(quests->getCurQuest()->questID) + " :");
    game->isPLaying = false;
    // The match is ended by hand so that the second round can call Play again: the playing flag is
    // cleared, the human removed if there is one, and the hub sent home.
    if (Player* human = registry().myPlayer.get()) scene->Destroy(&human->gameObject());
    hub->Home();
    Step(1);
  }
}

TEST_F(HubGlueTest, TheTenthFreeGiftIsASkin) {
  InventoryManager* inv = InventoryManager::instance;
  ASSERT_NE(inv, nullptr);
  PlayerPrefs::SetInt("RecieveGiftCount", 10);
  const int coins = game->Coins();
  // The sum over the four lists is compared, so the test holds whichever kind of item the gift
  // turns out to be.
  const size_t owned = inv->playerSkinList.size() + inv->playerZoneSkinList.size() + inv->playerTrailSkinList.size() +
                       inv->playerEmojiList.size();
  // Calls the handler for a finished video directly, so the test needs no video to run.
  game->receive5000Gold(VideoRewardCompletedResult::Susscess);
  Step(1);
  EXPECT_EQ(TextOf("AlertText"), "Congratulation! Received ");
  const UIImage* picture = canvas().Find<UIImage>("AlertItemIcon");
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->gameObject().activeInHierarchy());
  EXPECT_NE(picture->texture, nullptr) << "the skin's own picture, not a blank square";
  EXPECT_EQ(game->Coins(), coins) << "a skin, not the coins of an empty unlock";
  EXPECT_EQ(inv->playerSkinList.size() + inv->playerZoneSkinList.size() + inv->playerTrailSkinList.size() +
                inv->playerEmojiList.size(),
            owned + 1);
}
}  // namespace
