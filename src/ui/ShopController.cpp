/*
 * Drives the shop from opening a tab to paying for a skin and putting it to use. showShop wires
 * the tabs and switches one on, which runs OpenTab; that builds the list, and picking an item runs
 * onSelect, which stores itemID and curItemPrice and decides which buttons show. Buying goes
 * through the confirm dialog to onBuyedItem, and the lucky video reaches the same method with
 * isFree set. The purchase steps work on the stored selection and the open tab, so anything that
 * changes these in between changes what is bought.
 */
#include "ui/ShopController.h"

#include <algorithm>

#include "bots/NameManager.h"
#include "game/AnalyticsEvents.h"
#include "game/GameManager.h"
#include "looks/SkinIcons.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/QuestController.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIImage.h"
#include "progression/InventoryManager.h"
#include "progression/QuestController.h"
#include "ui/AlertController.h"
#include "ui/ItemShopBase.h"
#include "ui/ShopConfirmAlert.h"
#include "ui/UIManager.h"

ShopController* ShopController::api = nullptr;

namespace {
constexpr const char* kTag = "SHOP";

void Click() {
  if (GameManager* game = GameManager::api()) game->playSoundClick();
}


// Lists the ids with owned records first. It sorts pointers into the catalogue, so the records are
// neither copied nor moved. Cars with bonuses 10, 0 and 5, of which the 10 is owned, sort to 0, 5,
// 10 and then split to 10, 0, 5.
template <class R>
std::vector<std::string> Owned(const std::vector<R>& all, const InventoryManager& inv, ItemShopType kind, bool byBonus) {
  std::vector<const R*> order;
  for (const R& r : all) order.push_back(&r);
  const auto owned = [&](const R* r) { return inv.Owns(kind, r->id); };
  // speedBonus is read for the car record type alone; for other types this branch is not compiled,
  // so they need no such field.
  if constexpr (std::is_same_v<R, SkinParameter::Skin>)
    if (byBonus)
      std::stable_sort(order.begin(), order.end(), [](const R* a, const R* b) { return a->speedBonus < b->speedBonus; });
  // Runs after the sort, and stably, so both the owned and the locked group keep the order they
  // had. Sorting afterwards would mix the two groups again.
  std::stable_partition(order.begin(), order.end(), owned);
  std::vector<std::string> ids;
  for (const R* r : order) ids.push_back(r->id);
  return ids;
}
}  // namespace

void ShopController::Awake() {
  // The first shop to wake keeps the pointer; showShop later claims it for whichever shop is
  // opened.
  if (!api) api = this;
}

void ShopController::OnDestroy() {
  // Cleared by its holder alone, so destroying another shop leaves the current one reachable.
  if (api == this) api = nullptr;
}

float ShopController::Draw() const { return random01 ? random01() : Random::value(); }

bool ShopController::IsShowing() const { return gameObject().activeInHierarchy(); }

void ShopController::updateGold() {
  if (GameManager* game = GameManager::api(); game && txtUserGold) txtUserGold->text = std::to_string(game->Coins());
}

void ShopController::showShopDefault() {
  AnalyticsEvents::userClickCarCustomize();
  showShop(-1);
}

void ShopController::showShop(int typeWannaShow) {
  Click();
  api = this;
  isClickedEmoji = PlayerPrefs::GetInt("clicked_emoji", 0) == 1;
  if (emojiNotif) emojiNotif->SetActive(!isClickedEmoji);
  PlayerPrefs::SetInt("shoppeed", 1);
  if (GameManager* game = GameManager::api()) game->checkRuleShowShopNotification();
  if (txtUserName) txtUserName->text = NameManager::GetPlayerName();
  updateGold();
  // A tab number outside 0 to 3 means the tab opened last, or the cars when none has been opened
  // yet. After a visit to the trails, showShop(-1) opens tab 2.
  if (typeWannaShow < 0 || typeWannaShow > 3) typeWannaShow = curItemSelected < 0 ? 0 : curItemSelected;
  if (UIManager* hub = UIManager::Instance) hub->hideHomeSkin();
  const Ref<Toggle>* tabs[] = {&togCar, &togZone, &togTrail, &togEmoji};
  for (int k = 0; k < 4; ++k) {
    Toggle* tab = tabs[k]->get();
    if (!tab) continue;
    // closeShop removes these listeners too, but showShop can run twice without a close, and a
    // second listener would build the list twice. The tabs are switched off silently, so that
    // turning the wanted one on below is a change its listener hears.
    tab->onValueChanged.RemoveAllListeners();
    tab->SetIsOnWithoutNotify(false);
    tab->onValueChanged.AddListener([this, k](bool on) {
      if (on) OpenTab(ItemShopType(k));
    });
  }
  gameObject().SetActive(true);
  // A layout without this tab's toggle still gets its list, opened directly.
  if (Toggle* tab = tabs[typeWannaShow]->get())
    tab->SetIsOn(true);
  else
    OpenTab(ItemShopType(typeWannaShow));
}

std::vector<std::string> ShopController::ListOrder(ItemShopType kind) const {
  const InventoryManager* inv = InventoryManager::instance;
  if (!inv) return {};
  const SkinParameter& c = *inv->skinParameter;
  switch (kind) {
    case ItemShopType::Car: return Owned(c.skins, *inv, kind, true);
    case ItemShopType::Zone: return Owned(c.zoneMaterials, *inv, kind, false);
    case ItemShopType::Trail: return Owned(c.trailMaterials, *inv, kind, false);
    case ItemShopType::Emoji: return Owned(c.emojiSkin, *inv, kind, false);
    default: return {};
  }
}

// The record stays the inventory's own; callers read it and do not free it. The result is null
// without an inventory or for a kind outside the four, so callers check it.
const SkinRecord* ShopController::Record(ItemShopType kind, const std::string& id) const {
  const InventoryManager* inv = InventoryManager::instance;
  if (!inv) return nullptr;
  switch (kind) {
    case ItemShopType::Car: return inv->GetSkin(id);
    case ItemShopType::Zone: return inv->getZoneSkin(id);
    case ItemShopType::Trail: return inv->getTrailSkin(id);
    case ItemShopType::Emoji: return inv->getEmoji(id);
    default: return nullptr;
  }
}

std::shared_ptr<Texture> ShopController::getItemSprite(int kind, const std::string& id) const {
  const SkinRecord* r = Record(ItemShopType(kind), id);
  return r ? SkinIcons::Of(ItemShopType(kind), *r, SkinIcons::PlayerPaint()) : nullptr;
}

Color ShopController::getBonuscolor(int bonusIndex) const {
  if (lstBonusAbbility.empty()) return Color::White();
  // The index counts from 1, and callers pass bonus / 5. With four colours, a bonus of 12 gives 2
  // and the second colour, 25 gives 5 and is held to the fourth, and 0 is held to the first. The
  // empty list has returned already, as it would leave the clamp with an upper limit below its
  // lower one.
  const int i = std::clamp(bonusIndex - 1, 0, int(lstBonusAbbility.size()) - 1);
  return lstBonusAbbility[size_t(i)];
}

// Replaces the whole list: the old items are destroyed and the vector emptied first, since the new
// items take their grid index from its size. The large view and the emoji hint are switched even
// when the list cannot be built for want of an inventory, a template or a container.
void ShopController::OpenTab(ItemShopType kind) {
  for (Ref<ItemShopBase>& item : items)
    if (item) scene().Destroy(&item->gameObject());
  items.clear();
  curItemSelected = int(kind);
  InventoryManager* inv = InventoryManager::instance;
  if (itemCarContainer) itemCarContainer->gameObject().SetActive(kind == ItemShopType::Car);
  if (imgZoneTrail) imgZoneTrail->gameObject().SetActive(kind != ItemShopType::Car);
  if (kind == ItemShopType::Emoji) {
    // Opening the emoji tab counts as having seen it, so the hint goes now and stays away on later
    // visits through the stored flag.
    PlayerPrefs::SetInt("clicked_emoji", 1);
    isClickedEmoji = true;
    if (emojiNotif) emojiNotif->SetActive(false);
  }
  if (!inv || !itemTemplate || !itemContainer) return;
  const std::string current = inv->CurrentId(kind);
  ItemShopBase* using_ = nullptr;
  for (const std::string& id : ListOrder(kind)) {
    const SkinRecord* r = Record(kind, id);
    ItemShopBase* item = itemTemplate(*itemContainer, kind, int(items.size()));
    if (!item || !r) continue;
    item->initItem(int(kind), r->price, id, SkinIcons::Of(kind, *r, SkinIcons::PlayerPaint()), group.get(), inv->Owns(kind, id));
    if (kind == ItemShopType::Car) {
      // The cast holds because Record looks cars up through GetSkin. The fraction of the bonus is
      // dropped before it is shown and before the colour is chosen.
      const int bonus = int(static_cast<const SkinParameter::Skin*>(r)->speedBonus);
      const Color badge = getBonuscolor(bonus / 5);
      item->setSpeedBadge(bonus, &badge);
    }
    item->onSelected = [this, kind](const std::string& picked) { onSelect(kind, picked); };
    items.push_back(item);
    if (id == current) using_ = item;
  }
  // The item in use becomes the starting choice. When none matches, the emoji tab falls back to
  // its first item, through the toggle if it has one and directly otherwise; the other tabs get no
  // fallback here.
  if (using_)
    using_->setUsingState();
  else if (kind == ItemShopType::Emoji && !items.empty() && items.front())
    items.front()->togSelectedItem ? items.front()->togSelectedItem->SetIsOn(true) : onSelect(kind, items.front()->itemID);
}

// Shows one item and stores it as the selection that the buy, use and lucky steps act on. Whatever
// an earlier selection may have left visible is cleared first, because the later branches mostly
// switch things on.
void ShopController::onSelect(ItemShopType kind, const std::string& id) {
  Click();
  itemID = id;
  if (txtRecevivePlace) txtRecevivePlace->text.clear();
  if (btnLucky) btnLucky->gameObject().SetActive(false);
  if (pricePanel) pricePanel->SetActive(false);
  // Changed by zone selections alone, so it can still be true after moving to another tab. That is
  // why the code reading it also checks that the kind is Zone.
  if (kind == ItemShopType::Zone) buyRandom = id == "Random";
  if (kind != ItemShopType::Car && imgSpeedBonus) imgSpeedBonus->gameObject().SetActive(false);
  const SkinRecord* r = Record(kind, id);
  InventoryManager* inv = InventoryManager::instance;
  if (!r || !inv) return;

  if (kind == ItemShopType::Car) {
    const auto* car = static_cast<const SkinParameter::Skin*>(r);
    // The picture is assigned only when the car could be shown; otherwise the earlier texture
    // stays.
    if (_car.Show(car->skinGoName, SkinIcons::PlayerPaint()) && itemCarContainer) itemCarContainer->texture = _car.texture();
    const int bonus = int(car->speedBonus);
    if (imgSpeedBonus) {
      imgSpeedBonus->gameObject().SetActive(bonus > 0);
      imgSpeedBonus->color = getBonuscolor(bonus / 5);
    }
    if (txtSpeedBonus) txtSpeedBonus->text = std::to_string(bonus).insert(0, 1, '+') + "% SPEED";
  } else if (imgZoneTrail) {
    imgZoneTrail->texture = SkinIcons::Of(kind, *r, SkinIcons::PlayerPaint());
  }

  const bool randomZone = kind == ItemShopType::Zone && buyRandom;
  // The random entry is never treated as owned, so it keeps its Buy button however often it has
  // been bought.
  const bool owned = inv->Owns(kind, id) && !randomZone;
  if (btnUse) btnUse->gameObject().SetActive(owned);
  if (btnBuy) btnBuy->gameObject().SetActive(!owned);
  if (lockedItem) lockedItem->SetActive(!owned);
  if (tickUsed) tickUsed->SetActive(owned && inv->CurrentId(kind) == id);
  if (!owned) {
    // An empty strReceivePlace marks an item sold for coins. Otherwise the text says where the
    // item is earned, the price stays hidden, and the Buy button is visible but cannot be pressed.
    const bool buyable = r->strReceivePlace.empty();
    if (pricePanel) pricePanel->SetActive(buyable);
    if (btnBuy) btnBuy->interactable = buyable;
    if (!buyable && txtRecevivePlace) txtRecevivePlace->text = r->strReceivePlace;
    const bool luckyKind = kind != ItemShopType::Car && !randomZone;
    if (buyable && luckyKind && btnLucky && luckyVideoReady && luckyVideoReady()) {
      btnLucky->gameObject().SetActive(true);
      // The button is offered again on each suitable selection, so the earlier listener has to go
      // or one press would start several videos.
      btnLucky->onClick.RemoveAllListeners();
      btnLucky->onClick.AddListener([this] { watchAdsLucky(); });
    }
  }
  curItemPrice = r->price;
  if (txtItemPrice) txtItemPrice->text = std::to_string(r->price);
}

void ShopController::Update() {
  if (!IsShowing()) return;
  if (Input::GetKeyUp(Key::Escape) || Input::GetKeyUp(Key::Back)) {
    AlertController* alert = AlertController::api();
    // While an alert is showing, the back key is not for the shop, and the car keeps turning
    // behind it.
    if (!(alert && alert->isShowing)) {
      closeShopBack();
      return;
    }
  }
  if (OpenKind() == ItemShopType::Car) _car.Turn(Time::unscaledDeltaTime, SkinIcons::PlayerPaint());
}

void ShopController::onBuyItem() {
  Click();
  if (shopConfirm) shopConfirm->showAlertConfirn(curItemSelected, itemID, curItemPrice);
}

// Completes a purchase, paid or free: settle the item, unlock it, refresh the widgets, then put it
// to use. An early return leaves the item locked and the selection unused.
void ShopController::onBuyedItem(bool isFree) {
  InventoryManager* inv = InventoryManager::instance;
  GameManager* game = GameManager::api();
  if (!inv) return;
  // Copied before the random draw, because switching on the drawn item's toggle can run onSelect
  // and overwrite curItemPrice. If the random entry costs 300 and the drawn zone is listed at 800,
  // 300 is charged.
  const int price = curItemPrice;
  const ItemShopType kind = OpenKind();
  if (game) game->PlaySound("buy");
  // Remembered here since buyRandom is cleared below, while the analytics at the end still need to
  // know.
  const bool random = buyRandom && kind == ItemShopType::Zone;
  if (random) {
    const ZoneSkin* drawn = inv->getRandomLockedZoneSkin();
    if (!drawn) {  // every zone owned, or only earned ones left: nothing is paid
      if (AlertController* alert = AlertController::api()) alert->showAlert("All Zone is Unlocked");
      return;
    }
    // Set directly as well as through the toggle, so the drawn zone is the one bought even if its
    // list item has no toggle.
    itemID = drawn->id;
    for (Ref<ItemShopBase>& item : items)
      if (item && item->itemID == itemID && item->togSelectedItem) item->togSelectedItem->SetIsOn(true);
    buyRandom = false;
    if (AlertController* alert = AlertController::api()) {
      alert->showAlertCelebrate("Congratulation you recieved <color=#FFE100FF>" + itemID + "</color>", true, false, {},
                                false, "OK");
      if (alert->imgItemIcon) alert->imgItemIcon->texture = getItemSprite(int(kind), itemID);
    }
  }
  if (isFree) {
    inv->Unlock(kind, itemID);
  } else {
    const int coins = game ? game->Coins() : 0;
    // Buy receives the payment as a callback, so paying and unlocking succeed or fail together.
    // Without a game the balance is 0 and the callback refuses.
    const bool paid =
        inv->Buy(kind, itemID, price, coins, [game](int p) { return game && game->SpendCoins(p); });
    if (!paid) {
      Log::Warning(kTag, "the purchase of '" + itemID + "' did not go through: nothing was spent");
      return;
    }
  }
  // Free items do not count as bought for the quests. The bonus passed along is 0 for anything but
  // a car.
  if (!isFree) QuestController::OnBought(kind, kind == ItemShopType::Car && inv->GetSkin(itemID) ? inv->GetSkin(itemID)->speedBonus : 0.0f);
  if (random)
    AnalyticsEvents::buyRandom(kind);
  else
    AnalyticsEvents::buyedItem(kind, itemID);
  for (Ref<ItemShopBase>& item : items)
    if (item && item->itemID == itemID) item->setUnlockedState();
  if (lockedItem) lockedItem->SetActive(false);
  updateGold();
  if (btnUse) btnUse->gameObject().SetActive(true);
  if (btnBuy) btnBuy->gameObject().SetActive(false);
  if (pricePanel) pricePanel->SetActive(false);
  onUseItem();
}

void ShopController::onUseItem() {
  Click();
  InventoryManager* inv = InventoryManager::instance;
  if (!inv) return;
  inv->Use(OpenKind(), itemID);
  for (Ref<ItemShopBase>& item : items)
    if (item) item->setUsedState(item->itemID == itemID);
  // Asks the inventory what is now in use instead of assuming that Use accepted the item.
  if (tickUsed) tickUsed->SetActive(inv->CurrentId(OpenKind()) == itemID);
}

void ShopController::closeShop() {
  if (GameManager* game = GameManager::api()) game->checkRuleShowShopNotification();
  Click();
  if (UIManager* hub = UIManager::Instance) hub->showHomeSkin();
  if (itemCarContainer) itemCarContainer->gameObject().SetActive(false);
  // With the listeners gone, a change to a tab cannot rebuild the list of a closed shop; showShop
  // adds them again.
  for (const Ref<Toggle>* tab : {&togCar, &togZone, &togTrail, &togEmoji})
    if (*tab) (*tab)->onValueChanged.RemoveAllListeners();
  gameObject().SetActive(false);
}

void ShopController::closeShopBack() {
  // The dialog is closed first, or it would still be marked as active the next time the shop
  // opens.
  if (shopConfirm && shopConfirm->IsShowing()) shopConfirm->closeAlert();
  closeShop();
}

// ---- The lucky offer

int ShopController::LuckyGoldUpperBound(int price) { return std::max(kLuckyGoldMin + 1, price / 2); }

void ShopController::watchAdsLucky() {
  AnalyticsEvents::ViewAds(ViewFor::LuckyItemShop);
  // The answer may come after the shop has been destroyed, so the callback holds a Ref and checks
  // it instead of using a bare pointer.
  if (showLuckyVideo) showLuckyVideo([self = Ref<ShopController>(this)](bool success) {
    if (self) self->onWatchVideoLuckyComplete(success);
  });
}

// Rewards a watched video with the selected item or with coins. A failed video changes nothing, so
// the button stays and can be tried again. After a success it is withdrawn until an item is
// selected again.
void ShopController::onWatchVideoLuckyComplete(bool success) {
  if (!success) {
    if (AlertController* alert = AlertController::api()) alert->showAlert("The video could not be shown. Try again later");
    return;
  }
  if (btnLucky) {
    btnLucky->onClick.RemoveAllListeners();
    btnLucky->gameObject().SetActive(false);
  }
  if (QuestController* quests = QuestController::api) quests->checkLuckyItemShop();
  numTimeWatchLucky = PlayerPrefs::GetInt("watch_lucky_ads", 0);
  // The first rewarded video gives the item without a draw; later ones give it with a chance of
  // 0.05 and coins otherwise. The upper bound is exclusive: a price of 1000 gives 100 to 499
  // coins, and a price of 150 gives max(101, 75) = 101, so exactly 100.
  if (numTimeWatchLucky == 0 || Draw() <= kLuckyItemChance)
    luckyGetItem();
  else
    receivedGold(Random::Range(kLuckyGoldMin, LuckyGoldUpperBound(curItemPrice)));
  PlayerPrefs::SetInt("watch_lucky_ads", numTimeWatchLucky + 1);
  if (GameManager* game = GameManager::api()) game->checkShowGameNotification();
}

void ShopController::luckyGetItem() {
  if (AlertController* alert = AlertController::api()) {
    alert->showAlertCelebrate("Congratulation you recieved <color=#FFE100FF>" + itemID + "</color> Free", true, false, {},
                              false, "OK");
    if (alert->imgItemIcon) alert->imgItemIcon->texture = getItemSprite(curItemSelected, itemID);
  }
  onBuyedItem(true);
}

void ShopController::receivedGold(int numGold) {
  if (AlertController* alert = AlertController::api())
    alert->showAlertCelebrate("Received <color=#FDCF00>" + std::to_string(numGold) + " Gold</color>", false, true, {}, false,
                              "OK");
  if (GameManager* game = GameManager::api()) game->AddCoins(numGold);
  // The label does not follow the balance by itself, so it is refreshed after the coins are added.
  updateGold();
}
