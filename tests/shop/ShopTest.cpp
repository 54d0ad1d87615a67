// The skin shop on the game's hub with the shipped catalogue: what the list shows, buying with
// too few and enough coins, the random zone, the lucky offer and the ways out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "main/HeadlessMatch.h"
#include "main/LaunchOptions.h"
#include "platform/render/Texture.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIImage.h"
#include "progression/InventoryManager.h"
#include "ui/AlertController.h"
#include "ui/HubFixture.h"
#include "ui/ItemShopBase.h"
#include "ui/ShopConfirmAlert.h"
#include "progression/QuestController.h"
#include "ui/ShopController.h"

namespace {
// Drives the shop as a player would, by selecting items and pressing buttons found by name, then
// reads the result from the widgets, the inventory and the stored preferences. Changes show up
// after a Step, so the helpers and tests step a frame before they look.
class ShopTest : public HubFixture {
protected:
  // These three look the object up on each call instead of keeping it, which matters where a test
  // replaces InventoryManager::instance.
  ShopController& shop() { return *hub->references.shop; }
  InventoryManager& inventory() { return *InventoryManager::instance; }
  GameManager& gm() { return *GameManager::api(); }
  // True only if the object and all its parents are active. A name that is not found counts as not
  // shown, so a renamed widget would also satisfy an EXPECT_FALSE.
  bool Shown(const std::string& name) {
    GameObject* o = canvas().Find(name);
    return o && o->activeInHierarchy();
  }
  // Works on the open tab only, so showShop and a Step come first. A missing id is recorded as a
  // failure, but the test carries on with the former selection.
  void Select(const std::string& id) {
    for (const Ref<ItemShopBase>& item : shop().items)
      if (item && item->itemID == id) {
        // Switching the toggle on selects the item, and the step lets the detail panel follow
        // before the caller reads it.
        item->togSelectedItem->SetIsOn(true);
        Step(1);
        return;
      }
    ADD_FAILURE() << id << " is not in the open tab";
  }
  // The pointer belongs to the shop's list and is null when the open tab lacks the id. Callers use
  // it unchecked, so they must have opened the right tab.
  ItemShopBase* Item(const std::string& id) {
    for (const Ref<ItemShopBase>& item : shop().items)
      if (item && item->itemID == id) return item.get();
    return nullptr;
  }
  void SetCoins(int coins) {
    // Spending the whole balance first makes the result exactly the given amount, whatever the
    // player held before.
    gm().SpendCoins(gm().Coins());
    gm().AddCoins(coins);
  }
  // Buy pressed, then the dialog's Buy.
  void BuyThroughTheDialog() {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's later
    // checks still run.
    ASSERT_TRUE(Press("ShopBuy"));
    ASSERT_TRUE(Shown("ShopConfirm"));
    ASSERT_TRUE(Press("ConfirmBuy"));
  }
  std::string AlertText() {
    AlertController* alert = AlertController::api();
    // Empty when no alert is showing, so comparing with "" checks that there is none, and text
    // left in a closed alert is not read.
    return alert && alert->isShowing ? TextOf("AlertText") : "";
  }
};

TEST_F(ShopTest, OneCoinShortShowsTheAlertAndNothingChangesThenExactlyEnoughBuysAndWears) {
  shop().showShop(int(ItemShopType::Emoji));
  Step(1);
  Select("Angry");  // 500 coins
  EXPECT_EQ(TextOf("ShopPrice"), "500");
  // 499 is one below the price, which pins the boundary: the same purchase has to fail here and
  // succeed at exactly 500.
  SetCoins(499);
  BuyThroughTheDialog();
  EXPECT_EQ(AlertText(), ShopConfirmAlert::NotEnough("Angry"));
  EXPECT_EQ(gm().Coins(), 499);
  EXPECT_FALSE(inventory().HasEmoji("Angry"));
  EXPECT_TRUE(Press("AlertOk"));
  EXPECT_FALSE(Shown("ShopConfirm")) << "answering the alert closes the dialog";

  // The emoji is still selected from before, so the second purchase differs from the first only in
  // the coins.
  SetCoins(500);
  BuyThroughTheDialog();
  EXPECT_EQ(gm().Coins(), 0);
  EXPECT_TRUE(inventory().HasEmoji("Angry"));
  EXPECT_EQ(PlayerPrefs::GetString("CURRENT_EMOJI"), "Angry") << "bought is worn";
  // The stored balance is checked as well as the live one, so the payment has already reached the
  // preferences.
  EXPECT_EQ(PlayerPrefs::GetInt("playerCoin"), 0);
  EXPECT_TRUE(Shown("ShopUse"));
  EXPECT_FALSE(Shown("ShopBuy"));
  EXPECT_TRUE(Item("Angry")->iconUsed->activeSelf());
  EXPECT_FALSE(Item("Angry")->iconLocked->activeSelf());
  EXPECT_FALSE(Item("Star")->iconUsed->activeSelf()) << "one item in use";
}

TEST_F(ShopTest, TheRandomZoneDrawsALockedZoneOrChargesNothing) {
  // One state of ownership before the draw. Zones not named in leftLocked are unlocked first,
  // apart from the random item and, where earnedOnesOwned is false, those earned elsewhere.
  struct Case {
    const char* name;
    std::vector<std::string> leftLocked;  // buyable zones not owned
    bool earnedOnesOwned;
    bool draws;
  };
  const std::vector<Case> cases = {
      {"every zone but the random item owned", {}, true, false},
      {"only zones earned elsewhere left", {}, false, false},
      {"one buyable zone left", {"Tartan"}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const ZoneSkin& z : inventory().skinParameter->zoneMaterials) {
      // A zone with a receive place is earned elsewhere and not sold, so the draw must not pick
      // it.
      const bool earned = !z.strReceivePlace.empty();
      const bool left = std::find(c.leftLocked.begin(), c.leftLocked.end(), z.id) != c.leftLocked.end();
      // In the second case this unlocks every buyable zone and leaves the earned ones locked. A
      // draw that counted those as candidates would take coins and fail the check.
      if (z.id == "Random" || left || (earned && !c.earnedOnesOwned)) continue;
      inventory().UnlockZoneSkin(z.id);
    }
    SetCoins(5000);
    shop().showShop(int(ItemShopType::Zone));
    Step(1);
    Select("Random");
    EXPECT_TRUE(Shown("ShopBuy")) << "the random item is always for sale";
    BuyThroughTheDialog();
    const int price = inventory().getZoneSkin("Random")->price;
    // With Tartan the only candidate the outcome is certain, so the random source needs no fixing
    // here.
    if (c.draws) {
      EXPECT_EQ(gm().Coins(), 5000 - price);
      EXPECT_TRUE(inventory().HasZoneSkin("Tartan"));
      EXPECT_EQ(PlayerPrefs::GetString("CURRENT_ZONE_SKIN"), "Tartan");
      EXPECT_NE(AlertText().find("Tartan"), std::string::npos);
    } else {
      EXPECT_EQ(AlertText(), "All Zone is Unlocked");
      EXPECT_EQ(gm().Coins(), 5000) << "nothing is paid";
    }
    // The random item itself is never owned, whether or not it drew, so it stays for sale.
    EXPECT_FALSE(inventory().HasZoneSkin("Random"));
    if (AlertController::api()->isShowing) Press("AlertOk");
    shop().closeShop();
    // The empty store must be in place before the inventory reads its data again. This drops the
    // zones unlocked above, so each case starts from the same state.
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    inventory().InitializePlayerDatas();
  }
}

TEST_F(ShopTest, CarsListByBonusWithOwnedOnesFirst) {
  // A small catalogue out of order, with the middle bonus owned, so that neither catalogue order
  // nor bonus alone gives the expected list.
  auto catalogue = std::make_shared<SkinParameter>();
  for (auto [id, bonus] : {std::pair{"Ten", 10.0f}, std::pair{"Zero", 0.0f}, std::pair{"Five", 5.0f}}) {
    SkinParameter::Skin car;
    car.id = id;
    car.speedBonus = bonus;
    car.unlocked = std::string(id) == "Five";
    catalogue->skins.push_back(car);
  }
  InventoryManager* shipped = InventoryManager::instance;
  // The shared pointer is cleared before the second manager is made and set back once that
  // manager's scope has ended, because inventory() reads it again straight afterwards.
  InventoryManager::instance = nullptr;
  {
    InventoryManager custom(catalogue);
    // Five leads because it is owned, although its bonus is above that of Zero; the locked ones
    // follow from 0 to 10.
    EXPECT_EQ(shop().ListOrder(ItemShopType::Car), (std::vector<std::string>{"Five", "Zero", "Ten"}));
  }
  InventoryManager::instance = shipped;
  // At 20 % Rocket would stand behind cars with a lower bonus if ownership did not come first.
  inventory().UnlockCardSkin("Rocket");  // 20 %
  const std::vector<std::string> order = shop().ListOrder(ItemShopType::Car);
  EXPECT_EQ(order[0], "Classic");
  EXPECT_EQ(order[1], "Rocket") << "owned before locked";
  EXPECT_EQ(order[2], "Buggy") << "then the locked ones from the lowest bonus, in catalogue order";
  EXPECT_EQ(order.back(), "Royal");
}

TEST_F(ShopTest, AnItemEarnedElsewhereShowsWhereAndCannotBeBought) {
  shop().showShop(int(ItemShopType::Car));
  Step(1);
  Select("Viking");
  EXPECT_EQ(TextOf("ShopReceivePlace"), inventory().GetSkin("Viking")->strReceivePlace);
  EXPECT_FALSE(Shown("ShopPricePanel"));
  // The button is checked for being pressable, not for being hidden: an item that is not for sale
  // disables it.
  EXPECT_FALSE(canvas().Find<Button>("ShopBuy")->interactable);
  EXPECT_TRUE(Shown("ShopLocked"));
  // Going from Viking to a car for sale shows that the panel is set anew for each selection and
  // keeps nothing of the last one.
  Select("Police");
  EXPECT_EQ(TextOf("ShopReceivePlace"), "");
  EXPECT_TRUE(Shown("ShopPricePanel"));
  EXPECT_TRUE(canvas().Find<Button>("ShopBuy")->interactable);
  EXPECT_TRUE(Shown("ShopSpeedBadge")) << "a 5 % car";
}

TEST_F(ShopTest, SpeedBadgesGoByLevelsOfFive) {
  struct Case {
    int bonusIndex;
    int picture;
  };
  // The index counts steps of 5 %, and the picture is one less, held at the last of four: 10 % is
  // index 2 and picture 1, while index 9 still gives picture 3.
  for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{9, 3}})
    EXPECT_EQ(shop().getBonuscolor(c.bonusIndex), shop().lstBonusAbbility[size_t(c.picture)]) << c.bonusIndex;
  shop().showShop(int(ItemShopType::Car));
  Step(1);
  EXPECT_FALSE(Item("Classic")->imgSpeedIcon->gameObject().activeSelf()) << "no bonus, no badge";
  EXPECT_TRUE(Item("Sport")->imgSpeedIcon->gameObject().activeSelf());
  EXPECT_EQ(Item("Sport")->imgSpeedIcon->color, shop().lstBonusAbbility[1]) << "10 %: the second badge";
}

TEST_F(ShopTest, TheFirstLuckyVideoGivesTheItemLaterOnesMostlyCoins) {
  // Both hooks are replaced so that the test needs no real video and draws the same outcome on
  // every run.
  shop().luckyVideoReady = [] { return true; };
  shop().random01 = [] { return 0.5f; };
  shop().showShop(int(ItemShopType::Zone));
  Step(1);
  Select("Lava");
  EXPECT_TRUE(Shown("ShopLucky")) << "a video is ready";
  const int coins = gm().Coins();
  // The completion handler is called directly, with true for a video that counts. The call with
  // false further down must change neither coins nor ownership.
  shop().onWatchVideoLuckyComplete(true);
  EXPECT_TRUE(inventory().HasZoneSkin("Lava"));
  EXPECT_EQ(gm().Coins(), coins) << "free";
  EXPECT_EQ(PlayerPrefs::GetInt("watch_lucky_ads"), 1);
  EXPECT_FALSE(Shown("ShopLucky"));
  if (AlertController::api()->isShowing) Press("AlertOk");

  // Half of 900 is 450, the bound that is itself left out. The balance taken before the first
  // video still serves for comparison, since that video cost nothing and paid nothing.
  Select("Ocean");  // 900: coins from 100 up to 449
  shop().onWatchVideoLuckyComplete(true);
  EXPECT_FALSE(inventory().HasZoneSkin("Ocean"));
  EXPECT_GE(gm().Coins() - coins, 100);
  EXPECT_LT(gm().Coins() - coins, 450);
  if (AlertController::api()->isShowing) Press("AlertOk");

  const int before = gm().Coins();
  shop().onWatchVideoLuckyComplete(false);
  EXPECT_EQ(gm().Coins(), before);
  EXPECT_FALSE(inventory().HasZoneSkin("Ocean"));

  shop().luckyVideoReady = [] { return false; };
  // Selecting another item makes the panel ask again whether a video is ready, so the changed hook
  // takes effect.
  Select("Mint");
  EXPECT_FALSE(Shown("ShopLucky")) << "no video, no button";
  // These figures fit half the price but no less than 101: 150 would give 75 and is raised, 202
  // gives exactly 101, and 900 gives 450. As the lowest gift is 100, at least one amount remains
  // even for a price of 0.
  for (auto [price, bound] : {std::pair{0, 101}, std::pair{150, 101}, std::pair{202, 101}, std::pair{900, 450}})
    EXPECT_EQ(ShopController::LuckyGoldUpperBound(price), bound) << price << ": a range never empty";
}

TEST_F(ShopTest, TheShopReopensTheLastTabAndTheEmojiDotGoesOnceSeen) {
  // -1 names no tab and leaves the choice to the shop: cars on the first opening, and the emoji
  // tab on the second because it was open last.
  shop().showShop(-1);
  Step(1);
  EXPECT_TRUE(canvas().Find<Toggle>("TabCar")->isOn()) << "the first opening shows the cars";
  EXPECT_TRUE(Shown("EmojiNotif"));
  EXPECT_FALSE(Shown("SkinPreview")) << "the home preview hides behind the shop";
  EXPECT_TRUE(Press("TabEmoji"));
  EXPECT_FALSE(Shown("EmojiNotif"));
  EXPECT_EQ(shop().items.size(), inventory().skinParameter->emojiSkin.size());
  EXPECT_TRUE(Press("ShopBack"));
  EXPECT_FALSE(Shown("Shop"));
  EXPECT_TRUE(Shown("SkinPreview"));
  shop().showShop(-1);
  Step(1);
  EXPECT_TRUE(canvas().Find<Toggle>("TabEmoji")->isOn());
  EXPECT_FALSE(Shown("EmojiNotif")) << "seen once is enough";
}

TEST_F(ShopTest, TheBackKeyClosesTheDialogAndTheShopNotTheGame) {
  shop().showShop(int(ItemShopType::Car));
  Step(1);
  Select("Buggy");
  ASSERT_TRUE(Press("ShopBuy"));
  ASSERT_TRUE(Shown("ShopConfirm"));
  // The key goes down for one step and is then released, so it counts as one press and is not left
  // held. That single press closes both the dialog and the shop.
  Input::SetKey(Key::Escape, true);
  Step(1);
  Input::SetKey(Key::Escape, false);
  Step(1);
  EXPECT_FALSE(Shown("ShopConfirm"));
  EXPECT_FALSE(Shown("Shop"));
  EXPECT_EQ(AlertText(), "") << "no quit question";
  EXPECT_FALSE(inventory().HasSkin("Buggy"));
}

// The turning pictures are drawn from the models: pixels there, and they change as it turns.
TEST_F(ShopTest, TheHomeCarAndTheShopCarTurn) {
  UIImage* home = canvas().Find<UIImage>("SkinCar");
  ASSERT_TRUE(home && home->texture);
  // A copy, because the texture is drawn again while the car turns and a reference would compare
  // the picture with itself.
  const Image before = home->texture->image();
  int opaque = 0;
  for (int y = 0; y < before.height; ++y)
    for (int x = 0; x < before.width; ++x) opaque += before.GetPixel(x, y).a > 0.5f;
  // More than a tenth of the pixels must be covered, so an empty or nearly empty picture cannot
  // pass.
  EXPECT_GT(opaque, before.width * before.height / 10);
  StepSeconds(1);
  EXPECT_NE(home->texture->image().pixels, before.pixels) << "50 degrees later";

  shop().showShop(int(ItemShopType::Car));
  Step(1);
  UIImage* big = canvas().Find<UIImage>("ShopCar");
  ASSERT_TRUE(big && big->texture);
  const std::vector<uint8_t> first = big->texture->image().pixels;
  StepSeconds(0.5f);
  EXPECT_NE(big->texture->image().pixels, first);
}

TEST_F(ShopTest, TheHomeArrowsWalkTheOwnedCarsAndThePreviewFollows) {
  // Van joins Classic as the last acquired, which gives the arrows two cars to walk and a known
  // place to wrap round.
  inventory().UnlockCardSkin("Van");
  inventory().UseSkin("Classic");
  // The worn car was changed behind the home screen's back, so it is told to show the new choice
  // before an arrow is pressed.
  hub->DisplayHomeSelectedSkin();
  Step(1);
  ASSERT_TRUE(Press("SkinNext"));
  EXPECT_EQ(PlayerPrefs::GetString("CURRENT_SKIN"), "Van");
  ASSERT_TRUE(Press("SkinNext"));
  EXPECT_EQ(PlayerPrefs::GetString("CURRENT_SKIN"), "Classic") << "round to the default";
  ASSERT_TRUE(Press("SkinPre"));
  EXPECT_EQ(PlayerPrefs::GetString("CURRENT_SKIN"), "Van") << "back past the first: the last acquired";
}
}  // namespace

namespace {
// A headless run's --wear: the human owns and wears those skins; unknown ids are reported.
TEST_F(ShopTest, AHeadlessRunWearsWhatItIsToldTo) {
  // The count of 4 passed below leaves out the closing null.
  const char* argv[] = {"vantrel", "--headless", "--wear", "Police,Harlequin,Rainbow,Love,Nope", nullptr};
  LaunchOptions options;
  ASSERT_EQ(ParseLaunchOptions(4, const_cast<char**>(argv), options), -1);
  // The parser keeps all five ids, Nope included; matching them to skins is left to
  // PrepareHeadlessMatch.
  ASSERT_EQ(options.wear.size(), 5u);
  PrepareHeadlessMatch(*scene, options);
  InventoryManager& inv = *InventoryManager::instance;
  // One id for each kind: car, zone, trail and emoji. Each has to reach its own slot, and the
  // unknown one at the end must not disturb them.
  EXPECT_EQ(inv.GetCurrentSkin()->id, "Police");
  EXPECT_EQ(inv.getCurrentZoneSkin()->id, "Harlequin");
  EXPECT_EQ(inv.getCurrentTrailSkin()->id, "Rainbow");
  EXPECT_EQ(inv.getCurrentEmoji()->id, "Love");
}
}  // namespace

namespace {
// The home view shows the whole arena: every participant in a skin of its own, the turning car
// and the icons over them, within the render budget.
TEST_F(ShopTest, TheHomeViewWithEveryParticipantStaysWithinTheDrawCallBudget) {
  LaunchOptions options;
  options.env = "meadow";
  options.home = true;
  PrepareHeadlessMatch(*scene, options);
  RenderSystem& render = scene->System<RenderSystem>();
  // Drawing is asked for on each step so that the figures read in the loop belong to the frame
  // just stepped.
  render.drawEachFrame = true;
  StepSeconds(8);
  ASSERT_EQ(registry().Players().size(), 24u) << "the home view has every bot (the human comes with a match)";
  int most = 0;
  // The peak of 120 frames is held to the budget, since an average could hide a single costly
  // frame. The lower bound keeps a scene that draws almost nothing from passing.
  for (int frame = 0; frame < 120; ++frame) {
    Step(1);
    most = std::max(most, render.stats().drawCalls);
  }
  EXPECT_LE(most, 60);
  EXPECT_GT(most, 30) << "the participants are drawn";
  RecordProperty("draw_calls_max", most);
}

// A purchase quest moves with a purchase through the dialog, not with one the coins refused.
TEST_F(ShopTest, ABoughtEmojiMovesTheEmojiQuestAndARefusedOneDoesNot) {
  QuestController* quests = QuestController::api;
  ASSERT_NE(quests, nullptr);
  // The quest needs two purchases, so one successful purchase leaves it at 1 and still unfinished.
  ASSERT_TRUE(quests->Load(
      R"({"quest_version":9,"quest_data":{"18":[{"quest_id":1,"quest_name":"Buy an emoji","need":2,"gift":[{"gift":"gold","quantity":5}]}]}})", ""));
  shop().showShop(int(ItemShopType::Emoji));
  Step(1);
  Select("Angry");
  SetCoins(499);
  BuyThroughTheDialog();
  // Answering the alert also closes the dialog, which the second purchase has to open afresh.
  Press("AlertOk");
  EXPECT_EQ(quests->Find(1)->Progress(), 0);
  SetCoins(500);
  BuyThroughTheDialog();
  EXPECT_EQ(quests->Find(1)->Progress(), 1);
}
}  // namespace
