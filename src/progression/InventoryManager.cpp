/*
 * Keeps what the player owns and wears among cars, zones, trails and emoji, with PlayerPrefs as
 * the lasting record and the owned lists as its copy in memory. The constructor fills the lists;
 * the unlock methods add to them and pass a new item to the use methods, which save the selection.
 * The current-skin getters read that selection back, falling back to a default. Pointers handed
 * out lead into the shared catalogue, not the owned lists, so growing a list does not break them.
 * Buy and FinishPendingPurchase share a journal key that lets an interrupted purchase be
 * completed.
 */
#include "progression/InventoryManager.h"

#include <algorithm>
#include <cmath>

#include "game/AnalyticsEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"

InventoryManager* InventoryManager::instance = nullptr;

namespace {
constexpr const char* kTag = "INVENTORY";
// The record id is appended directly to these prefixes, so changing one, or an id, loses the
// ownership already saved on a device.
const std::string kCarPrefix = "UNLOCKED_SKIN_";
const std::string kZonePrefix = "UNLOCKED_ZONE_SKIN";
const std::string kTrailPrefix = "UNLOCKED_TRAIL_SKIN";
const std::string kEmojiPrefix = "UNLOCKED_EMOJI";
const std::string kCurrentCar = "CURRENT_SKIN";
const std::string kCurrentZone = "CURRENT_ZONE_SKIN";
const std::string kCurrentTrail = "CURRENT_TRAIL_SKIN";
const std::string kCurrentEmoji = "CURRENT_EMOJI";
// Both caps apply to random draws and are inclusive: a car with a speed bonus of exactly 15 can
// still be drawn.
constexpr float kMaxRandomSpeedBonus = 15;
constexpr int kMaxRandomTrailPrice = 99999;

bool IsRandom(const std::string& id) {
  std::string lower = id;
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return lower == "random";
}

// Returns a pointer into the list passed in, so it is good only as long as that list is neither
// changed nor destroyed. Null means the id is absent.
template <class R>
const R* First(const std::vector<R>& list, const std::string& id) {
  for (const R& r : list)
    if (r.id == id) return &r;
  return nullptr;
}

template <class R>
bool Holds(const std::vector<R>& list, const std::string& id) {
  return First(list, id) != nullptr;
}

// Steps 1-3 of loading one kind; returns the default id found (empty when none is marked).
template <class R>
std::string LoadKind(const std::vector<R>& catalogue, std::vector<R>& owned, const std::string& prefix,
                     bool firstOwnedIsDefault) {
  owned.clear();
  std::string defaultId;
  for (const R& record : catalogue) {
    // Any one of three things makes a record owned: a saved key, the catalogue's unlocked flag or
    // its default flag.
    if (!(PlayerPrefs::HasKey(prefix + record.id) || record.unlocked || record.defaultSkin)) continue;
    if (Holds(owned, record.id)) continue;  // a repeated id (reported at catalogue load)
    if (record.defaultSkin && defaultId.empty()) defaultId = record.id;
    // Used for emoji, where the first owned record becomes the default even when it is not marked
    // as one.
    if (firstOwnedIsDefault && !record.defaultSkin && defaultId.empty()) defaultId = record.id;
    // The catalogue is const and shared, so the unlocked flag is set on a copy.
    R copy = record;
    copy.unlocked = true;
    owned.push_back(std::move(copy));
    // Saving the key for records that were free in the catalogue keeps them owned even if a later
    // catalogue drops the flag.
    PlayerPrefs::SetInt(prefix + record.id, 1);
  }
  return defaultId;
}

// The selected record: the stored id when the player owns it, else the kind's default.
template <class R>
const R* Current(const std::vector<R>& catalogue, const std::vector<R>& owned, const std::string& key,
                 const std::string& defaultId) {
  // With no selection saved yet this yields the default id, so a fresh player gets the default
  // without the warning below.
  const std::string id = PlayerPrefs::GetString(key, defaultId);
  if (const R* r = First(catalogue, id); r && Holds(owned, id)) return r;
  if (id != defaultId) Log::Warning(kTag, "'" + key + "' names '" + id + "', not owned: the default is worn");
  // Null when the default id is empty or not in the catalogue, so callers have to check the
  // result.
  return First(catalogue, defaultId);
}
}  // namespace

// A null catalogue is replaced by an empty one, so the methods here can read skinParameter without
// a null check.
InventoryManager::InventoryManager(std::shared_ptr<const ::SkinParameter> catalogue)
    : skinParameter(catalogue ? std::move(catalogue) : std::make_shared<const ::SkinParameter>()) {
  // The first manager built stays the shared one; a later one returns here with its owned lists
  // unfilled.
  if (instance) return;
  instance = this;
  InitializePlayerDatas();
}

InventoryManager::~InventoryManager() {
  // Only the registered manager clears the pointer, so destroying a second one leaves the first
  // reachable.
  if (instance == this) instance = nullptr;
}

// Gives one random number per call, from random01 when it is set, which lets a caller fix the
// outcome of every draw in this class.
float InventoryManager::Draw() const { return random01 ? random01() : Random::value(); }

// Maps r in [0, 1] to an index below n. With n = 4, r = 0.5 gives 2, and r = 1 would give 4 but is
// held to 3. An empty range gives -1, so callers must rule that out before indexing.
int InventoryManager::DrawIndex(float r, size_t n) {
  if (n == 0) return -1;
  const float clamped = std::clamp(r, 0.0f, 1.0f);
  return int(std::min(n - 1, size_t(std::floor(double(clamped) * double(n)))));
}

// Loads the four kinds from the catalogue and the saved keys. Cars, zones and trails fall back to
// the first catalogue record when none is marked as default; emoji do not, so defaultEmoji stays
// empty while no emoji is owned.
void InventoryManager::InitializePlayerDatas() {
  const ::SkinParameter& c = *skinParameter;
  defaultSkin = LoadKind(c.skins, playerSkinList, kCarPrefix, false);
  if (defaultSkin.empty() && !c.skins.empty()) defaultSkin = c.skins.front().id;
  defaultZoneSkin = LoadKind(c.zoneMaterials, playerZoneSkinList, kZonePrefix, false);
  if (defaultZoneSkin.empty() && !c.zoneMaterials.empty()) defaultZoneSkin = c.zoneMaterials.front().id;
  defaultTrailSkin = LoadKind(c.trailMaterials, playerTrailSkinList, kTrailPrefix, false);
  if (defaultTrailSkin.empty() && !c.trailMaterials.empty()) defaultTrailSkin = c.trailMaterials.front().id;
  defaultEmoji = LoadKind(c.emojiSkin, playerEmojiList, kEmojiPrefix, true);
}

// ---- Lookups

const InventoryManager::CarSkin* InventoryManager::GetSkin(const std::string& id) const { return First(skinParameter->skins, id); }
const ZoneSkin* InventoryManager::getZoneSkin(const std::string& id) const { return First(skinParameter->zoneMaterials, id); }
const TrailSkin* InventoryManager::getTrailSkin(const std::string& id) const { return First(skinParameter->trailMaterials, id); }
const EmojiSkin* InventoryManager::getEmoji(const std::string& id) const { return First(skinParameter->emojiSkin, id); }

// Turns an icon, such as the one unLockRandomItem returns, back into its record. Kinds are
// searched as car, zone, trail, emoji, and the first match wins if two share an icon. The kind
// argument is written only on a match.
const SkinRecord* InventoryManager::RecordOfIcon(const std::string& icon, ItemShopType& kind) const {
  if (icon.empty()) return nullptr;
  auto find = [&](const auto& list, ItemShopType k) -> const SkinRecord* {
    for (const auto& r : list)
      if (r.icon == icon) {
        kind = k;
        return &r;
      }
    return nullptr;
  };
  if (const SkinRecord* r = find(skinParameter->skins, ItemShopType::Car)) return r;
  if (const SkinRecord* r = find(skinParameter->zoneMaterials, ItemShopType::Zone)) return r;
  if (const SkinRecord* r = find(skinParameter->trailMaterials, ItemShopType::Trail)) return r;
  return find(skinParameter->emojiSkin, ItemShopType::Emoji);
}
bool InventoryManager::HasSkin(const std::string& id) const { return Holds(playerSkinList, id); }
bool InventoryManager::HasZoneSkin(const std::string& id) const { return Holds(playerZoneSkinList, id); }
bool InventoryManager::HasTrailSkin(const std::string& id) const { return Holds(playerTrailSkinList, id); }
bool InventoryManager::HasEmoji(const std::string& id) const { return Holds(playerEmojiList, id); }

// Any kind outside these four counts as not owned, which also makes Use refuse it.
bool InventoryManager::Owns(ItemShopType kind, const std::string& id) const {
  switch (kind) {
    case ItemShopType::Car: return HasSkin(id);
    case ItemShopType::Zone: return HasZoneSkin(id);
    case ItemShopType::Trail: return HasTrailSkin(id);
    case ItemShopType::Emoji: return HasEmoji(id);
    default: return false;
  }
}

// ---- Unlocking

namespace {
// Ids are unique (checked at catalogue load), so the last record with the id is the one.
template <class R>
const R* Last(const std::vector<R>& list, const std::string& id) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->id == id) return &*it;
  return nullptr;
}

// Shared path of the four unlock methods. An unknown id changes nothing. An id already owned has
// its key written again but is not selected, and unlockedNew stays false, so repeating an unlock
// does not change what the player wears.
template <class R, class Use>
void UnlockIn(const std::vector<R>& catalogue, std::vector<R>& owned, const std::string& prefix, const std::string& id,
              Use use, bool& unlockedNew) {
  unlockedNew = false;
  const R* record = Last(catalogue, id);
  if (!record) return;
  // The key first: a kill after it leaves the skin owned at the next start.
  PlayerPrefs::SetInt(prefix + id, 1);
  if (!Holds(owned, id)) {
    R copy = *record;
    copy.unlocked = true;
    owned.push_back(std::move(copy));
    unlockedNew = true;
    // Runs after the list has the record, because listeners told of the selection may ask for the
    // current skin, and that lookup requires ownership.
    use(*record);
  }
}
}  // namespace

void InventoryManager::UnlockCardSkin(const std::string& id) {
  bool isNew = false;
  UnlockIn(skinParameter->skins, playerSkinList, kCarPrefix, id, [&](const CarSkin& r) { useCarSkin(r); }, isNew);
  // Reported once per car, on the call that really added it, and only for cars whose record asks
  // for it. The use event has already gone out by then.
  if (isNew)
    if (const CarSkin* r = GetSkin(id); r && r->isSendAnalytics) AnalyticsEvents::unlockItem(ItemShopType::Car, id);
}

void InventoryManager::UnlockZoneSkin(const std::string& id) {
  bool isNew = false;
  UnlockIn(skinParameter->zoneMaterials, playerZoneSkinList, kZonePrefix, id, [&](const ZoneSkin& r) { useZoneSkin(r); }, isNew);
}

void InventoryManager::UnlockTrailSkin(const std::string& id) {
  bool isNew = false;
  UnlockIn(skinParameter->trailMaterials, playerTrailSkinList, kTrailPrefix, id, [&](const TrailSkin& r) { useTrailSkin(r); }, isNew);
}

void InventoryManager::UnlockEmoji(const std::string& id) {
  bool isNew = false;
  UnlockIn(skinParameter->emojiSkin, playerEmojiList, kEmojiPrefix, id, [&](const EmojiSkin& r) { useEmoji(r); }, isNew);
}

void InventoryManager::Unlock(ItemShopType kind, const std::string& id) {
  switch (kind) {
    case ItemShopType::Car: UnlockCardSkin(id); break;
    case ItemShopType::Zone: UnlockZoneSkin(id); break;
    case ItemShopType::Trail: UnlockTrailSkin(id); break;
    case ItemShopType::Emoji: UnlockEmoji(id); break;
    default: break;
  }
}

// Adds every car without selecting one or sending events. The key is written even for cars already
// owned, and the ownership check keeps the list free of duplicates.
void InventoryManager::unlockAllCarSkin() {
  for (const CarSkin& r : skinParameter->skins) {
    PlayerPrefs::SetInt(kCarPrefix + r.id, 1);
    if (HasSkin(r.id)) continue;
    CarSkin copy = r;
    copy.unlocked = true;
    playerSkinList.push_back(std::move(copy));
  }
}

// ---- Selecting

void InventoryManager::useCarSkin(const CarSkin& record) {
  // Looks the record up again by id so that userSkin points into the catalogue, whatever object
  // the caller passed. The bot choice depends on this pointer being current.
  userSkin = GetSkin(record.id);
  PlayerPrefs::SetString(kCurrentCar, record.id);
  // Called after the key is saved, so a listener that calls GetCurrentSkin gets the new car.
  if (onCarSelected) onCarSelected();
  AnalyticsEvents::useItem(ItemShopType::Car, record.id);
}

void InventoryManager::useZoneSkin(const ZoneSkin& record) {
  userZoneSkin = getZoneSkin(record.id);
  PlayerPrefs::SetString(kCurrentZone, record.id);
  if (onZoneSelected) onZoneSelected();
  AnalyticsEvents::useItem(ItemShopType::Zone, record.id);
}

void InventoryManager::useTrailSkin(const TrailSkin& record) {
  userTrailSkin = getTrailSkin(record.id);
  PlayerPrefs::SetString(kCurrentTrail, record.id);
  if (onTrailSelected) onTrailSelected();
  AnalyticsEvents::useItem(ItemShopType::Trail, record.id);
}

// Emoji have no selection callback, so a screen showing the current emoji has to read it again
// after this call.
void InventoryManager::useEmoji(const EmojiSkin& record) {
  userEmoji = getEmoji(record.id);
  PlayerPrefs::SetString(kCurrentEmoji, record.id);
  AnalyticsEvents::useItem(ItemShopType::Emoji, record.id);
}

void InventoryManager::Use(ItemShopType kind, const std::string& id) {
  // This check is also what makes the dereferences below valid: the owned lists are filled from
  // catalogue records, so an owned id is found there.
  if (!Owns(kind, id)) {
    Log::Warning(kTag, "'" + id + "' is not owned: it cannot be worn");
    return;
  }
  switch (kind) {
    case ItemShopType::Car: useCarSkin(*GetSkin(id)); break;
    case ItemShopType::Zone: useZoneSkin(*getZoneSkin(id)); break;
    case ItemShopType::Trail: useTrailSkin(*getTrailSkin(id)); break;
    case ItemShopType::Emoji: useEmoji(*getEmoji(id)); break;
    default: break;
  }
}

// Saves the choice and tells listeners, with no ownership check and no use event. userSkin keeps
// its old value until GetCurrentSkin reads the key, and that getter returns the default if the car
// is not owned.
void InventoryManager::UseSkin(const std::string& carId) {
  if (!GetSkin(carId)) return;
  PlayerPrefs::SetString(kCurrentCar, carId);
  if (onCarSelected) onCarSelected();
}

// ---- Current skins

const InventoryManager::CarSkin* InventoryManager::GetCurrentSkin() {
  // Reads the store at each call and refreshes userSkin on the way, so this getter is not const.
  return userSkin = Current(skinParameter->skins, playerSkinList, kCurrentCar, defaultSkin);
}

const ZoneSkin* InventoryManager::getCurrentZoneSkin() {
  return userZoneSkin = Current(skinParameter->zoneMaterials, playerZoneSkinList, kCurrentZone, defaultZoneSkin);
}

const TrailSkin* InventoryManager::getCurrentTrailSkin() {
  return userTrailSkin = Current(skinParameter->trailMaterials, playerTrailSkinList, kCurrentTrail, defaultTrailSkin);
}

const EmojiSkin* InventoryManager::getCurrentEmoji() {
  // With no emoji owned the answer is null rather than a default, and no warning is logged.
  if (playerEmojiList.empty()) return userEmoji = nullptr;
  return userEmoji = Current(skinParameter->emojiSkin, playerEmojiList, kCurrentEmoji, defaultEmoji);
}

std::string InventoryManager::CurrentId(ItemShopType kind) {
  const SkinRecord* r = nullptr;
  switch (kind) {
    case ItemShopType::Car: r = GetCurrentSkin(); break;
    case ItemShopType::Zone: r = getCurrentZoneSkin(); break;
    case ItemShopType::Trail: r = getCurrentTrailSkin(); break;
    case ItemShopType::Emoji: r = getCurrentEmoji(); break;
    default: break;
  }
  // An empty string means that nothing is worn or that the kind is not one of the four.
  return r ? r->id : "";
}

// ---- Bot choices

const InventoryManager::CarSkin* InventoryManager::getBOTSkin() {
  // userSkin may still be null if nothing has asked for the current car; it is loaded first so
  // that a bot does not get the player's car.
  if (!userSkin) GetCurrentSkin();
  std::vector<const CarSkin*> candidates;
  for (const CarSkin& r : skinParameter->skins) {
    if (userSkin && r.id == userSkin->id) continue;
    // Comparing addresses is enough, since the used list holds pointers into this same catalogue.
    if (std::find(lstSkinBotUsed.begin(), lstSkinBotUsed.end(), &r) != lstSkinBotUsed.end()) continue;
    candidates.push_back(&r);
  }
  // Not recorded as used, so several bots can share it. With three cars, one worn by the player
  // and two by bots, the next bot gets the default.
  if (candidates.empty()) return GetSkin(defaultSkin);
  const CarSkin* chosen = candidates[size_t(DrawIndex(Draw(), candidates.size()))];
  lstSkinBotUsed.push_back(chosen);
  return chosen;
}

// Draws a zone for a bot while the count of bots with a drawn zone is within its limit. Zones worn
// by the player or reported as in use by registeredZoneSkinIds are left out, as are the random
// entry and those not meant for bots. Past the limit, or with no candidate, the bot gets the
// default zone and the count stays as it is.
const ZoneSkin* InventoryManager::getZoneBOTSkin() {
  if (numBotUseZoneSkin <= maxBotUseZoneSkin) {
    if (!userZoneSkin) getCurrentZoneSkin();
    const std::vector<std::string> worn = registeredZoneSkinIds ? registeredZoneSkinIds() : std::vector<std::string>{};
    std::vector<const ZoneSkin*> candidates;
    for (const ZoneSkin& r : skinParameter->zoneMaterials) {
      if (!r.botCanUse || IsRandom(r.id)) continue;
      if (userZoneSkin && r.id == userZoneSkin->id) continue;
      if (std::find(worn.begin(), worn.end(), r.id) != worn.end()) continue;
      candidates.push_back(&r);
    }
    if (!candidates.empty()) {
      ++numBotUseZoneSkin;
      return candidates[size_t(DrawIndex(Draw(), candidates.size()))];
    }
  }
  return getZoneSkin(defaultZoneSkin);
}

// Takes the first free trail in catalogue order rather than a random one. Once all are taken the
// default is shared and not recorded.
const TrailSkin* InventoryManager::getTrailBOTSkin() {
  if (!userTrailSkin) getCurrentTrailSkin();
  for (const TrailSkin& r : skinParameter->trailMaterials) {
    if (userTrailSkin && r.id == userTrailSkin->id) continue;
    if (std::find(lstTrailSkinBotUsed.begin(), lstTrailSkinBotUsed.end(), &r) != lstTrailSkinBotUsed.end()) continue;
    lstTrailSkinBotUsed.push_back(&r);
    return &r;
  }
  return getTrailSkin(defaultTrailSkin);
}

// Bots may repeat each other's emoji or the player's, so nothing is recorded and botDie has
// nothing to give back for it.
const EmojiSkin* InventoryManager::getBotEmoji() {
  const auto& all = skinParameter->emojiSkin;
  if (all.empty()) return nullptr;
  return &all[size_t(DrawIndex(Draw(), all.size()))];
}

// Gives back what a dead bot held, so that later bots can draw it. Pass the pointers that the bot
// getters returned, since they are matched by address; null is ignored.
void InventoryManager::botDie(const CarSkin* car, const TrailSkin* trail, const std::string& zoneSkinId) {
  if (auto it = std::find(lstSkinBotUsed.begin(), lstSkinBotUsed.end(), car); car && it != lstSkinBotUsed.end())
    lstSkinBotUsed.erase(it);
  if (auto it = std::find(lstTrailSkinBotUsed.begin(), lstTrailSkinBotUsed.end(), trail);
      trail && it != lstTrailSkinBotUsed.end())
    lstTrailSkinBotUsed.erase(it);
  // A bot on the default zone does not give a place back. The check above zero keeps the count
  // from going negative.
  if (zoneSkinId != defaultZoneSkin && numBotUseZoneSkin > 0) --numBotUseZoneSkin;
}

// ---- Random locked skins

namespace {
// Picks evenly among records that are not owned, are not the random entry and have an empty
// strReceivePlace, so items with a set place to be received are not given away here. The extra
// test adds a rule per kind. Null means nothing is left to draw.
template <class R, class Extra>
const R* RandomLocked(const std::vector<R>& catalogue, const std::vector<R>& owned, float r, Extra extra) {
  std::vector<const R*> candidates;
  for (const R& record : catalogue)
    if (!IsRandom(record.id) && !Holds(owned, record.id) && record.strReceivePlace.empty() && extra(record))
      candidates.push_back(&record);
  if (candidates.empty()) return nullptr;
  return candidates[size_t(InventoryManager::DrawIndex(r, candidates.size()))];
}
}  // namespace

const InventoryManager::CarSkin* InventoryManager::getRandomLockedCarSkin() {
  return RandomLocked(skinParameter->skins, playerSkinList, Draw(),
                      [](const CarSkin& r) { return r.speedBonus <= kMaxRandomSpeedBonus; });
}

const ZoneSkin* InventoryManager::getRandomLockedZoneSkin() {
  return RandomLocked(skinParameter->zoneMaterials, playerZoneSkinList, Draw(), [](const ZoneSkin&) { return true; });
}

const TrailSkin* InventoryManager::getRandomLockedTrailSkin() {
  return RandomLocked(skinParameter->trailMaterials, playerTrailSkinList, Draw(),
                      [](const TrailSkin& r) { return r.price <= kMaxRandomTrailPrice; });
}

const EmojiSkin* InventoryManager::getRandomLockedEmoji() {
  return RandomLocked(skinParameter->emojiSkin, playerEmojiList, Draw(), [](const EmojiSkin&) { return true; });
}

// Unlocks one random item and returns its icon; passing -1 for a kind leaves it out. A kind is
// drawn first and then an item within it, so a kind with few locked items is as likely as one with
// many. An empty result means nothing was left, but would also come from a record with no icon.
std::string InventoryManager::unLockRandomItem(int randomCar, int randomZone, int randomTrail, int randomEmoji) {
  int kinds[4] = {randomCar, randomZone, randomTrail, randomEmoji};
  for (;;) {
    std::vector<int> open;
    for (int k = 0; k < 4; ++k)
      if (kinds[k] != -1) open.push_back(k);
    if (open.empty()) return "";
    // With all four open, 0.5 picks index 2, trails. If no trail is left, the open list becomes 0,
    // 1, 3 and another 0.5 picks index 1 of it, zones.
    const int kind = open[size_t(DrawIndex(Draw(), open.size()))];
    const SkinRecord* drawn = nullptr;
    switch (kind) {
      case 0: drawn = getRandomLockedCarSkin(); break;
      case 1: drawn = getRandomLockedZoneSkin(); break;
      case 2: drawn = getRandomLockedTrailSkin(); break;
      default: drawn = getRandomLockedEmoji(); break;
    }
    if (!drawn) {
      // Closing the empty kind is what ends the loop: after at most four such rounds nothing is
      // open.
      kinds[kind] = -1;
      continue;
    }
    const std::string id = drawn->id, icon = drawn->icon;
    // The cast relies on ItemShopType numbering car, zone, trail and emoji 0 to 3, in the order of
    // the kinds array. Unlocking also puts the item on.
    Unlock(ItemShopType(kind), id);
    return icon;
  }
}

// ---- Home carousel

void InventoryManager::nextSkin(const std::string& shownId) {
  if (playSoundClick) playSoundClick();
  // The carousel may show a car other than the worn one; stepping starts from the shown car when
  // its id is given.
  const std::string reference = shownId.empty() ? CurrentId(ItemShopType::Car) : shownId;
  const auto& cars = skinParameter->skins;
  bool passed = false;
  for (const CarSkin& r : cars) {
    // With A, B, C, D in the catalogue and A and C owned, a step from A skips B and selects C.
    // From C nothing owned follows, so the default is selected below, as it is for an unknown id.
    if (passed && HasSkin(r.id)) return useCarSkin(r);
    if (r.id == reference) passed = true;
  }
  if (const CarSkin* d = GetSkin(defaultSkin)) useCarSkin(*d);
}

void InventoryManager::preSkin(const std::string& shownId) {
  if (playSoundClick) playSoundClick();
  const std::string reference = shownId.empty() ? CurrentId(ItemShopType::Car) : shownId;
  const auto& cars = skinParameter->skins;
  bool passed = false;
  for (auto it = cars.rbegin(); it != cars.rend(); ++it) {
    if (passed && HasSkin(it->id)) return useCarSkin(*it);
    if (it->id == reference) passed = true;
  }
  // Going back past the first owned car wraps to the end of the owned list. That is the latest
  // unlock of this run, if there was one, since new cars are appended; a reload puts the list back
  // in catalogue order.
  if (!playerSkinList.empty())
    if (const CarSkin* r = GetSkin(playerSkinList.back().id)) useCarSkin(*r);
}

// ---- Purchases

namespace {
// Kind 0, price 500, balance 1200 and id "red" become "0|500|1200|red". The id goes last so that a
// bar inside it does not upset the parsing.
std::string JournalText(ItemShopType kind, const std::string& id, int price, int coinsBefore) {
  return std::to_string(int(kind)) + "|" + std::to_string(price) + "|" + std::to_string(coinsBefore) + "|" + id;
}
}  // namespace

// Pays for an item and unlocks it, in an order that survives a kill at any step: journal, coins,
// unlock, journal removed. coinsBefore must be the balance before paying, because
// FinishPendingPurchase compares against it to tell whether the coins were taken.
bool InventoryManager::Buy(ItemShopType kind, const std::string& id, int price, int coinsBefore, const Spend& spend) {
  if (price < 0 || coinsBefore < price || Owns(kind, id)) return false;
  PlayerPrefs::SetString(kPendingPurchase, JournalText(kind, id, price, coinsBefore));
  if (!spend(price)) {
    // Nothing was paid, so the journal must go, or the next start would finish a purchase that was
    // refused.
    PlayerPrefs::DeleteKey(kPendingPurchase);
    return false;
  }
  Unlock(kind, id);
  // Removed last: until the skin is saved, the journal is the sole record that the player is owed
  // it.
  PlayerPrefs::DeleteKey(kPendingPurchase);
  return true;
}

// Completes the purchase described by the journal. For "0|500|1200|red", a balance of 1200 means
// unpaid, so 500 is spent; a balance of 700 means the coins are gone and only the unlock remains.
// A kill during this method is covered too, since the journal stays until the end and the next
// start compares again.
void InventoryManager::FinishPendingPurchase(int coins, const Spend& spend) {
  if (!PlayerPrefs::HasKey(kPendingPurchase)) return;
  const std::string text = PlayerPrefs::GetString(kPendingPurchase, "");
  std::vector<std::string> parts;
  size_t start = 0;
  // Splits at the first three bars only; the remainder, whatever it contains, is the id.
  for (int k = 0; k < 3; ++k) {
    const size_t bar = text.find('|', start);
    if (bar == std::string::npos) break;
    parts.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  if (parts.size() == 3) parts.push_back(text.substr(start));
  int kind = -1, price = -1, before = -1;
  if (parts.size() == 4) {
    try {
      kind = std::stoi(parts[0]);
      price = std::stoi(parts[1]);
      before = std::stoi(parts[2]);
    } catch (...) {
      // stoi throws on text that is not a number or is too large. Resetting kind sends a journal
      // with a bad price or balance to the drop below, even though its kind was read.
      kind = -1;
    }
  }
  if (kind < 0 || kind > 3 || price < 0) {
    Log::Warning(kTag, "the interrupted purchase '" + text + "' cannot be read: it is dropped");
    PlayerPrefs::DeleteKey(kPendingPurchase);
    return;
  }
  // The coins are written before the skin: a balance still at its old value was not yet paid.
  if (coins == before) spend(price);
  // Writes the key directly, so ownership is saved even for an id the catalogue does not hold,
  // where Unlock would return without writing.
  PlayerPrefs::SetInt(
      (kind == 0 ? kCarPrefix : kind == 1 ? kZonePrefix : kind == 2 ? kTrailPrefix : kEmojiPrefix) + parts[3], 1);
  // If the kill came after the key was saved, loading has already listed the item as owned, and
  // this step is skipped; the item is then not selected.
  if (!Owns(ItemShopType(kind), parts[3])) Unlock(ItemShopType(kind), parts[3]);
  Log::Info(kTag, "an interrupted purchase of '" + parts[3] + "' was finished");
  PlayerPrefs::DeleteKey(kPendingPurchase);
}
