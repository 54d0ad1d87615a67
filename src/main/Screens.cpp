#include "main/Screens.h"

#include <algorithm>

#include "game/EnvironmentController.h"
#include "game/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Toggle.h"
#include "progression/InventoryManager.h"
#include "progression/QuestController.h"
#include "ui/AlertController.h"
#include "ui/ItemShopBase.h"
#include "ui/HouseVideo.h"
#include "ui/RVPanel.h"
#include "platform/core/Clock.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/RatingPanel.h"
#include "ui/SettingsBar.h"
#include "ui/QuestPanel.h"
#include "ui/ShopController.h"
#include "ui/UIManager.h"
#include "ui/UnlockMapAlert.h"

namespace {
GameObject* Widget(const std::string& name) {
  UIManager* hub = UIManager::Instance;
  Canvas* canvas = hub ? hub->references.canvas.get() : nullptr;
  return canvas ? canvas->Find(name) : nullptr;
}
}  // namespace

namespace Screens {
const std::vector<std::string>& Names() {
  static const std::vector<std::string> names{"home",     "energy",    "settings",   "rating",     "feedback", "consent",
                                              "alert",    "shop-car",  "shop-zone",  "shop-trail", "shop-emoji",
                                              "confirm",  "video",     "revive",     "gift",       "replay",
                                              "quests",   "quest-reward", "daily",  "maps",       "map-unlock",
                                              "environment-unlock", "daily-bonus"};
  return names;
}

void HideConsent() {
  if (GameObject* consent = Widget("ConsentPanel")) consent->SetActive(false);
}

bool Open(const std::string& name) {
  const auto& names = Names();
  if (std::find(names.begin(), names.end(), name) == names.end()) return false;
  UIManager* hub = UIManager::Instance;
  GameManager* game = GameManager::api();
  if (!hub || !game) return false;
  if (name != "consent") HideConsent();
  if (name == "energy") game->showPopBuyEnergy();
  if (name == "settings" && hub->references.settingsBar) hub->references.settingsBar->TriggerSettings();
  if ((name == "rating" || name == "feedback") && hub->references.ratingPanel) {
    hub->references.ratingPanel->show();
    if (name == "feedback") {
      hub->references.ratingPanel->showStar(2);
      hub->references.ratingPanel->thankForRating();
    }
  }
  if (name == "consent")
    if (GameObject* consent = Widget("ConsentPanel")) consent->SetActive(true);
  // The revive offer as after a bot's kill, its countdown running.
  if (name == "revive" && hub->references.rvPanel) {
    hub->references.rvPanel->setKilledBy(false, "Rival");
    hub->ShowRVPanel(false);
  }
  // The gift's video offer, as a tap shows it while the gift is not yet free.
  if (name == "gift") {
    PlayerPrefs::SetString(GameManager::FreeGift, std::to_string(Clock::WallMilliseconds()));
    game->checkCanWatchVideoReceiveGold();
    game->confirmWatchRecieveGold();
  }
  // The house video halfway through its spot, the close button not yet shown.
  if (name == "video" && HouseVideo::api()) HouseVideo::api()->Present(true, 2.5f, 2.5f, false);
  // "replay": the replay bar, shown by the replay's driver (`--replay FILE --screen replay`).
  if (QuestPanel* quests = QuestPanel::Instance) {
    if (name == "quests") quests->showQuest();
    if (name == "daily") quests->showDailyReward();
    if (name == "daily-bonus") {  // as after day 1's collection; shown only: its video pays nothing
      quests->showDailyReward();
      quests->ShowDailyBonus(DailyReward::kDayCoins[0]);
    }
    if (name == "quest-reward" && quests->quests && quests->quests->getCurQuest()) {
      // What collecting the current quest would show; nothing is granted.
      const QuestInfo& q = *quests->quests->getCurQuest();
      std::vector<std::string> gifts;
      for (const QuestGift& g : q.lstGift) gifts.push_back(QuestController::GiftText(g));
      quests->ShowReward(q.questName, gifts, false);
    }
  }
  if (name == "alert" && AlertController::api()) AlertController::api()->showAlert("Do you wanna quit game?", {}, true);
  if (name == "maps") hub->ShowLevelList();
  if (name == "map-unlock") hub->ShowMapUnlock(1);  // as after 50 % on the first map
  if (name == "environment-unlock" && hub->mapRefs.unlockMapAlert)  // shown only: nothing is won
    hub->mapRefs.unlockMapAlert->show(int(EnvironmentType::Desert), "Desert", {});
  if (ShopController* shop = hub->references.shop.get(); shop && (name.rfind("shop-", 0) == 0 || name == "confirm")) {
    static const std::vector<std::string> tabs{"shop-car", "shop-zone", "shop-trail", "shop-emoji"};
    const auto tab = std::find(tabs.begin(), tabs.end(), name);
    shop->showShop(tab == tabs.end() ? 0 : int(tab - tabs.begin()));
    if (name == "confirm") {
      // A locked car the coins can pay for.
      for (const Ref<ItemShopBase>& item : shop->items)
        if (item && item->itemPrice > 0 && InventoryManager::instance &&
            !InventoryManager::instance->HasSkin(item->itemID) && item->togSelectedItem) {
          item->togSelectedItem->SetIsOn(true);
          break;
        }
      shop->onBuyItem();
    }
  }
  return true;
}
}  // namespace Screens
