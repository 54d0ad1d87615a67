// InventoryManager: every skin of the game, which ones the player owns and which one of each
// kind (car, zone, trail, emoji) is selected; the skins bots wear; random locked skins for
// rewards. One for the whole run (instance), made by the composition over the catalogue.
//
// - Ownership and selection live in the preference store ("UNLOCKED_SKIN_" + car id,
//   "UNLOCKED_ZONE_SKIN" / "UNLOCKED_TRAIL_SKIN" / "UNLOCKED_EMOJI" + id, each 1 when owned;
//   "CURRENT_SKIN", "CURRENT_ZONE_SKIN", "CURRENT_TRAIL_SKIN", "CURRENT_EMOJI" the selected id),
//   written at the moment they change.
// - A stored selection naming a skin the player does not own (an edited store, an item taken
//   out of the catalogue) reads as the kind's default skin.
// - Random draws pick each of n candidates with the same chance.
// - Buy spends the price and unlocks as one step: a journal key written first lets a start
//   after a kill finish the purchase, so coins spent and the item owned always go together.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ItemShopType.h"
#include "match/SkinParameter.h"

class InventoryManager {
public:
  enum class ItemType { None = -1, Car = 0, Zone = 1, Trail = 2, Emoji = 3 };
  using CarSkin = SkinParameter::Skin;

  static InventoryManager* instance;
  static inline const std::string kPendingPurchase = "PENDING_SKIN_PURCHASE";

  // Makes `instance` unless one exists already (then this one stays inert for the caller to drop).
  explicit InventoryManager(std::shared_ptr<const SkinParameter> catalogue);
  ~InventoryManager();

  std::shared_ptr<const ::SkinParameter> skinParameter;  // the catalogue
  std::vector<CarSkin> playerSkinList;
  std::vector<ZoneSkin> playerZoneSkinList;
  std::vector<TrailSkin> playerTrailSkinList;
  std::vector<EmojiSkin> playerEmojiList;
  std::string defaultSkin, defaultZoneSkin, defaultTrailSkin, defaultEmoji;
  const CarSkin* userSkin = nullptr;
  const ZoneSkin* userZoneSkin = nullptr;
  const TrailSkin* userTrailSkin = nullptr;
  const EmojiSkin* userEmoji = nullptr;
  std::vector<const CarSkin*> lstSkinBotUsed;
  std::vector<const TrailSkin*> lstTrailSkinBotUsed;
  int numBotUseZoneSkin = 0;
  int maxBotUseZoneSkin = 2;
  bool IsOnMenu = true;

  // Hooks the composition fills: the home screen's refreshes, the ids of the zone skins worn
  // in the match, the click sound, and the draw in [0, 1] (the game's generator by default).
  std::function<void()> onCarSelected, onZoneSelected, onTrailSelected;
  std::function<std::vector<std::string>()> registeredZoneSkinIds;
  std::function<void()> playSoundClick;
  std::function<float()> random01;

  void InitializePlayerDatas();

  const CarSkin* GetSkin(const std::string& id) const;
  const ZoneSkin* getZoneSkin(const std::string& id) const;
  const TrailSkin* getTrailSkin(const std::string& id) const;
  const EmojiSkin* getEmoji(const std::string& id) const;
  // The skin whose picture name is `icon` (what unLockRandomItem answers), with its kind in
  // `kind`; none for an empty or unknown name.
  const SkinRecord* RecordOfIcon(const std::string& icon, ItemShopType& kind) const;
  bool HasSkin(const std::string& id) const;
  bool HasZoneSkin(const std::string& id) const;
  bool HasTrailSkin(const std::string& id) const;
  bool HasEmoji(const std::string& id) const;
  bool Owns(ItemShopType kind, const std::string& id) const;

  void UnlockCardSkin(const std::string& id);
  void UnlockZoneSkin(const std::string& id);
  void UnlockTrailSkin(const std::string& id);
  void UnlockEmoji(const std::string& id);
  void Unlock(ItemShopType kind, const std::string& id);
  void unlockAllCarSkin();

  void useCarSkin(const CarSkin& record);
  void useZoneSkin(const ZoneSkin& record);
  void useTrailSkin(const TrailSkin& record);
  void useEmoji(const EmojiSkin& record);
  void Use(ItemShopType kind, const std::string& id);  // an owned record of that kind
  void UseSkin(const std::string& carId);

  const CarSkin* GetCurrentSkin();
  const ZoneSkin* getCurrentZoneSkin();
  const TrailSkin* getCurrentTrailSkin();
  const EmojiSkin* getCurrentEmoji();
  std::string CurrentId(ItemShopType kind);

  const CarSkin* getBOTSkin();
  const ZoneSkin* getZoneBOTSkin();
  const TrailSkin* getTrailBOTSkin();
  const EmojiSkin* getBotEmoji();
  void botDie(const CarSkin* car, const TrailSkin* trail, const std::string& zoneSkinId);

  const CarSkin* getRandomLockedCarSkin();
  const ZoneSkin* getRandomLockedZoneSkin();
  const TrailSkin* getRandomLockedTrailSkin();
  const EmojiSkin* getRandomLockedEmoji();
  // The icon of what was unlocked; empty when nothing could be.
  std::string unLockRandomItem(int randomCar, int randomZone, int randomTrail, int randomEmoji);

  // The home carousel around the car shown (`shownId`; the current car when empty).
  void preSkin(const std::string& shownId = "");
  void nextSkin(const std::string& shownId = "");

  const std::vector<CarSkin>& GetSkinList() const { return skinParameter->skins; }
  const std::vector<ZoneSkin>& GetPlayerZoneSkinList() const { return playerZoneSkinList; }
  const std::vector<CarSkin>& GetPlayerSkinList() const { return playerSkinList; }

  // Pays `price` with `spend` (false when the balance is short: nothing happens) and unlocks
  // the skin, journalled so a kill between the two is finished at the next start.
  using Spend = std::function<bool(int price)>;
  bool Buy(ItemShopType kind, const std::string& id, int price, int coinsBefore, const Spend& spend);
  // A purchase a kill interrupted: owned now, and paid when `coins` still shows the balance
  // from before it (then `spend` takes the price).
  void FinishPendingPurchase(int coins, const Spend& spend);

  static int DrawIndex(float r, size_t n);  // 0 ... n-1, each for an equal share of [0, 1]

private:
  const CarSkin* Choose(const std::vector<const CarSkin*>& from);
  float Draw() const;
};
