// ShopController: the skin shop, a full-screen panel with a tab per kind (car, zone, trail,
// emoji). A tab lists every skin of its kind (cars by speed bonus, then owned before locked;
// the other kinds owned before locked; ties in catalogue order). Selecting one shows it large
// (the car turning, the others' icon) with either Use (owned) or Buy and its price, or where
// it is earned instead. Buying asks for confirmation and then pays and unlocks in one step
// (InventoryManager::Buy); the "Random" zone sells a random locked zone. One shop (api).
//
// - The price of the selected item is kept as a number, never read back from its label.
// - The random zone charges nothing when no zone can be drawn ("All Zone is Unlocked"), and
//   the lucky offer's coin amount is drawn from a range that is never empty.
// - Icons carry the skins' own colours, so trail icons are not tinted.
// - The lucky button shows for a buyable locked zone, trail or emoji while a rewarded video
//   is ready (luckyVideoReady); its video is shown through showLuckyVideo.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ItemShopType.h"
#include "platform/core/Math.h"
#include "looks/TurningCar.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;
class ItemShopBase;
class RectTransform;
class ShopConfirmAlert;
class Text;
class Texture;
class Toggle;
class ToggleGroup;
class UIImage;
struct SkinRecord;

class ShopController : public Component {
public:
  static ShopController* api;
  static constexpr int kLuckyGoldMin = 100;
  static constexpr float kLuckyItemChance = 0.05f;

  // Widgets (the layout fills them in)
  Ref<RectTransform> itemContainer;
  Ref<ToggleGroup> group;
  std::function<ItemShopBase*(RectTransform& parent, ItemShopType kind, int index)> itemTemplate;
  Ref<UIImage> itemCarContainer;  // the turning car's picture
  Ref<UIImage> imgZoneTrail;
  Ref<UIImage> imgSpeedBonus;
  Ref<Text> txtSpeedBonus;
  std::vector<Color> lstBonusAbbility;  // speed badge colours, level 1 first
  Ref<Text> txtItemPrice, txtRecevivePlace, txtUserName, txtUserGold;
  Ref<GameObject> pricePanel;
  Ref<Button> btnBuy, btnUse, btnLucky, btnClose;
  Ref<Toggle> togCar, togZone, togTrail, togEmoji;
  Ref<ShopConfirmAlert> shopConfirm;
  Ref<GameObject> emojiNotif, lockedItem, tickUsed;

  // State
  bool isClickedEmoji = false;
  int curItemSelected = -1;  // the open tab (ItemShopType)
  std::string itemID;
  int curItemPrice = 0;      // of the selected item
  bool buyRandom = false;
  int numTimeWatchLucky = 0;
  std::vector<Ref<ItemShopBase>> items;  // of the open tab, in list order

  // Hooks: the rewarded video of the lucky offer (ready now?; show it, then answer success),
  // and the draw in [0, 1] (the game's generator by default).
  std::function<bool()> luckyVideoReady;
  std::function<void(std::function<void(bool success)>)> showLuckyVideo;
  std::function<float()> random01;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;  // the turning car; the back key

  void showShop(int typeWannaShow);
  void showShopDefault();
  void showZoneShop() { showShop(1); }
  void showTrailShop() { showShop(2); }
  void closeShop();
  void closeShopBack();
  bool IsShowing() const;
  void updateGold();

  void onSelectCar(const std::string& id) { onSelect(ItemShopType::Car, id); }
  void onSelectZone(const std::string& id) { onSelect(ItemShopType::Zone, id); }
  void onSelectTrail(const std::string& id) { onSelect(ItemShopType::Trail, id); }
  void onSelectEmoji(const std::string& id) { onSelect(ItemShopType::Emoji, id); }
  void onBuyItem();
  void onBuyedItem(bool isFree);
  void onUseItem();

  Color getBonuscolor(int bonusIndex) const;
  std::shared_ptr<Texture> getItemSprite(int kind, const std::string& id) const;
  // The ids of a tab in list order.
  std::vector<std::string> ListOrder(ItemShopType kind) const;

  void watchAdsLucky();
  void onWatchVideoLuckyComplete(bool success);
  void luckyGetItem();
  void receivedGold(int numGold);
  static int LuckyGoldUpperBound(int price);  // exclusive; always above kLuckyGoldMin

private:
  void OpenTab(ItemShopType kind);
  void onSelect(ItemShopType kind, const std::string& id);
  const SkinRecord* Record(ItemShopType kind, const std::string& id) const;
  ItemShopType OpenKind() const { return ItemShopType(curItemSelected); }
  float Draw() const;

  TurningCar _car;
};
