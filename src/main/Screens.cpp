#include "main/Screens.h"
#include "main/TutorialScreen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "game/EnvironmentController.h"
#include "game/GameManager.h"
#include "match/EndGameZone.h"
#include "match/Player.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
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

// A territory of some character around `centre`: a circle of `radius` arena units with lobes.
std::vector<Vec2> Blob(Vec2 centre, float radius, int lobes, float phase) {
  std::vector<Vec2> outline;
  constexpr int kPoints = 72;
  for (int i = 0; i < kPoints; ++i) {
    const float a = 6.2831853f * float(i) / float(kPoints);
    const float r = radius * (1 + 0.28f * std::sin(float(lobes) * a + phase) + 0.08f * std::cos(float(2 * lobes + 1) * a));
    outline.emplace_back(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
  }
  return outline;
}

// The human of a match just started, once it has its territory.
std::function<bool()> HumanReady() {
  return [] {
    const ZoneManager* registry = ZoneManager::instance;
    const Player* human = registry ? registry->myPlayer.get() : nullptr;
    return human && human->PlayerZone() && !human->PlayerZone()->GetPoints().empty();
  };
}

// A match that ends as a player's often does: a good share, a streak of three, 42 s at rank 1.
Routine PreviewEndScreen() {
  GameManager* game = GameManager::api();
  if (!game) co_return;
  game->Play(false);
  std::function<bool()> ready = HumanReady();
  co_await WaitUntil(ready);
  co_await WaitRealtime(1.5f);  // landed
  Player* human = ZoneManager::instance ? ZoneManager::instance->myPlayer.get() : nullptr;
  if (!human || !human->PlayerZone()) co_return;
  Zone* zone = human->PlayerZone();
  const std::vector<Vec2> outline = Blob(Vec2(zone->Offset), 16, 3, 0.4f);
  zone->GenerateZoneMesh(outline);
  human->SetPercent();
  human->goldForKill = 85;
  human->SetKillCount(3);
  human->comboInMatch[3] = 1;
  human->totalTimeTop1 = 42;
  human->CopyZone();
  human->KillPlayer(false, false);  // the end screen follows as after any final death
}

// Five photographs of territories of other shapes and colours in the gallery, then the gallery.
Routine PreviewGallery() {
  GameManager* game = GameManager::api();
  UIManager* hub = UIManager::Instance;
  if (!game || !hub) co_return;
  game->Play(false);
  std::function<bool()> ready = HumanReady();
  co_await WaitUntil(ready);
  Player* human = ZoneManager::instance ? ZoneManager::instance->myPlayer.get() : nullptr;
  if (!human || !human->PlayerZone()) co_return;
  Zone* zone = human->PlayerZone();
  const Color colours[] = {{0.93f, 0.35f, 0.45f, 1}, {0.25f, 0.6f, 0.95f, 1}, {0.98f, 0.75f, 0.2f, 1},
                           {0.45f, 0.8f, 0.4f, 1},   {0.65f, 0.45f, 0.9f, 1}};
  for (int k = 0; k < 5; ++k) {
    zone->GenerateZoneMesh(Blob(Vec2(zone->Offset), 10 + 3 * float(k), 2 + k % 3, float(k)));
    human->CopyZone();
    if (GameObject* copy = ZoneManager::instance->EndZone.get())
      if (auto* looks = copy->GetComponent<EndGameZone>()) looks->Color = colours[k];
    hub->SetEndZone();
    hub->TakeEndShapeScreenshot();
    hub->HideEndZone();
  }
  human->KillPlayer(false, true);  // quietly: no end screen
  if (ZoneManager::instance && ZoneManager::instance->myPlayer)
    ZoneManager::instance->myPlayer->scene().Destroy(&ZoneManager::instance->myPlayer->gameObject());
  game->isPLaying = false;
  hub->Home();
  hub->ShowPokedex();
}
}  // namespace

namespace Screens {
const std::vector<std::string>& Names() {
  static const std::vector<std::string> names{"home",     "energy",    "settings",   "rating",     "feedback", "consent",
                                              "alert",    "shop-car",  "shop-zone",  "shop-trail", "shop-emoji",
                                              "confirm",  "video",     "revive",     "gift",       "replay",
                                              "quests",   "quest-reward", "daily",  "maps",       "map-unlock",
                                              "environment-unlock", "endscreen", "gallery", "tutorial", "daily-bonus"};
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
  if (name == "endscreen") hub->StartCoroutine(PreviewEndScreen());
  if (name == "gallery") hub->StartCoroutine(PreviewGallery());
  if (name == "tutorial") TutorialScreen::Open(hub->scene());  // up to its first slide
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
