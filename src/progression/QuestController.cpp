/*
 * Loads the quest list, keeps one quest of a chain current and pays out gifts. Load fills the
 * catalogue of quests and, from the stored progress and the day, the list shown in the panel. Game
 * events then pass through Current, which lets them reach the current quest only when its type
 * matches, and the completed count is refreshed. When the current quest is done,
 * checkCurQuestCompleted moves the chain on, while the finished quest stays listed until
 * recieveQuestGift pays it and removes it. Milestones run beside the chain and depend only on the
 * stored kill total.
 */
#include "progression/QuestController.h"

#include <algorithm>

#include "common/LocalDateTime.h"
#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/InventoryManager.h"

QuestController* QuestController::api = nullptr;

namespace {
const std::string kVersion = "quest_version";
const std::string kCurrent = "cur_quest_doing";
const std::string kClicked = "clicked_quest";
const std::string kLastDay = "last_day_did_Quest";
std::string MilestoneKey(int id) { return "GrowUpReceive" + std::to_string(id); }

// Without an inventory the gift is dropped silently; only an unknown kind is logged.
void UnlockItem(const ItemGift& item) {
  InventoryManager* inv = InventoryManager::instance;
  if (!inv) return;
  if (item.kind == "car" && item.id == "all") inv->unlockAllCarSkin();
  else if (item.kind == "car") inv->UnlockCardSkin(item.id);
  else if (item.kind == "zone") inv->UnlockZoneSkin(item.id);
  else if (item.kind == "trail") inv->UnlockTrailSkin(item.id);
  else if (item.kind == "emoji") inv->UnlockEmoji(item.id);
  else Log::Error("QUESTS", "gift of unknown kind '" + item.kind + "' grants nothing");
}

// The text must match exactly, spelling included. 0 means no map, which GrantGifts logs as a gift
// that unlocks nothing.
int MapOfName(const std::string& name) {
  if (name == "Desert Map") return 2;
  if (name == "Meadown Map") return 3;
  return 0;
}
}  // namespace

// The first controller made becomes api. The default grants look up the game and the inventory at
// the moment of payment, so either may be created after the controller. The two map hooks get no
// default here.
QuestController::QuestController() {
  if (!api) api = this;
  grant.coins = [](int n) { if (GameManager* g = GameManager::api()) g->AddCoins(n); };
  grant.lives = [](int n) { if (GameManager* g = GameManager::api()) g->setLifeCount(g->lifeCount() + n); };
  grant.miniMapSeconds = [](int s) { if (GameManager* g = GameManager::api()) g->addMinimapTime(s); };
  grant.item = UnlockItem;
  grant.itemExists = [](const ItemGift& item) {
    InventoryManager* inv = InventoryManager::instance;
    // With no inventory to ask, every item passes, so the quest list can still load.
    if (!inv) return true;
    if (item.kind == "car") return item.id == "all" || inv->GetSkin(item.id) != nullptr;
    if (item.kind == "zone") return inv->getZoneSkin(item.id) != nullptr;
    if (item.kind == "trail") return inv->getTrailSkin(item.id) != nullptr;
    if (item.kind == "emoji") return inv->getEmoji(item.id) != nullptr;
    return false;
  };
}

QuestController::~QuestController() {
  if (api == this) api = nullptr;
}

// Numbers are not padded, so the fifth of March 2024 gives "5-3-2024". Load compares this text for
// equality only; it would not sort by date.
std::string QuestController::DayText(int day, int month, int year) {
  return std::to_string(day) + "-" + std::to_string(month) + "-" + std::to_string(year);
}

std::string QuestController::TodayText() {
  const LocalDateTime now = LocalDateTime::Now();
  return DayText(now.day, now.month, now.year);
}

// A failure returns before anything is written to the preferences, so stored progress survives a
// broken list. The lists in memory are emptied first, which leaves the controller with no quests
// rather than old ones.
bool QuestController::Load(std::string_view questText, std::string_view milestoneText) {
  showFirstNotif = PlayerPrefs::GetInt(kClicked, 0) == 1;
  dicQuestData.clear();
  lstQuestDoing.clear();
  lstGrowUpQuestData.clear();
  _curId = -1;
  std::string error;
  const std::optional<Json> list = ParseJson(questText);
  if (!list || !list->is_object() || !list->contains("quest_data")) {
    Log::Error("QUESTS", "the quest list is not an object with \"quest_data\": no quests");
    return false;
  }
  std::optional<std::vector<QuestInfo>> quests = ReadQuestGroups((*list)["quest_data"], &error);
  if (!quests) {
    Log::Error("QUESTS", "the quest list: " + error + ": no quests");
    return false;
  }
  for (QuestInfo& q : *quests) {
    if (dicQuestData.count(q.questID)) {
      Log::Error("QUESTS", "quest id " + std::to_string(q.questID) + " is used twice: no quests");
      dicQuestData.clear();
      return false;
    }
    // One gift missing from the catalogue rejects the whole quest list, whereas a milestone with
    // the same problem is only left out by itself.
    for (const QuestGift& g : q.lstGift)
      if (g.item && grant.itemExists && !grant.itemExists(*g.item)) {
        Log::Error("QUESTS", "quest " + std::to_string(q.questID) + ": gift '" + g.gift + "' is not in the catalogue: no quests");
        dicQuestData.clear();
        return false;
      }
    dicQuestData.emplace(q.questID, std::move(q));
  }
  // Milestones are optional: bad text here is logged, and the quests still load.
  if (!milestoneText.empty()) {
    const std::optional<Json> ms = ParseJson(milestoneText);
    std::optional<std::vector<QuestInfo>> grown = ms ? ReadQuestGroups(*ms, &error) : std::nullopt;
    if (grown)
      for (QuestInfo& m : *grown) {
        const bool known = std::all_of(m.lstGift.begin(), m.lstGift.end(), [&](const QuestGift& g) {
          return !g.item || !grant.itemExists || grant.itemExists(*g.item);
        });
        if (known) lstGrowUpQuestData.push_back(std::move(m));
        else Log::Error("QUESTS", "milestone " + std::to_string(m.questID) + " names a skin not in the catalogue: left out");
      }
    else Log::Error("QUESTS", "the milestones: " + (ms ? error : std::string("not JSON")) + ": no milestones");
  }

  const int version = (*list).value("quest_version", 0);
  // A missing stored version counts as 0, so a list without a version, or with version 0, never
  // resets progress. With 2 stored and 3 in the list, the progress and received marks of every
  // listed quest go, and their gifts can be collected again. Milestone marks are kept.
  const bool raised = PlayerPrefs::GetInt(kVersion, 0) < version;
  if (raised) {
    PlayerPrefs::SetInt(kVersion, version);
    PlayerPrefs::DeleteKey(kCurrent);
    for (const auto& [id, q] : dicQuestData) {
      PlayerPrefs::DeleteKey(Quest::ProgressKey(id));
      PlayerPrefs::DeleteKey(Quest::ReceivedKey(id));
    }
    Log::Info("QUESTS", "quest version " + std::to_string(version) + ": progress starts again");
  }

  // A raised list starts as on a new day: on the same day nothing would be listed at all.
  const std::string lastDay = raised ? std::string() : PlayerPrefs::GetString(kLastDay, "");
  // An id that has left the list keeps _curId at -1, which lets the new-day pass below choose a
  // fresh starting quest.
  if (PlayerPrefs::HasKey(kCurrent)) {
    const int id = PlayerPrefs::GetInt(kCurrent, -1);
    if (dicQuestData.count(id)) _curId = id;
    else Log::Error("QUESTS", "the stored current quest " + std::to_string(id) + " is not in the list");
  }

  const std::string today = TodayText();
  if (today != lastDay) {
    // Daily progress is deleted in a pass of its own before the listing, because the next loop
    // uses the presence of the key to tell a quest under way from one to start at 0.
    for (const auto& [id, q] : dicQuestData)
      if (q.isResetByDay) PlayerPrefs::DeleteKey(Quest::ProgressKey(id));
    for (const auto& [id, q] : dicQuestData) {
      const bool received = PlayerPrefs::HasKey(Quest::ReceivedKey(id));
      if (PlayerPrefs::HasKey(Quest::ProgressKey(id))) {
        if (!received) addQuest(q, PlayerPrefs::GetInt(Quest::ProgressKey(id), 0));
        continue;
      }
      // With no current quest, the first one met that requires no other (a negative requirement)
      // becomes current. This must come before addQuest, which compares the id with _curId to
      // decide whether the quest is active.
      if (_curId < 0 && q.questRequireCompleted < 0) setCurQuest(q);
      // The current quest is always listed, or a daily quest in the chain would stick it.
      if ((id == _curId || !(q.isResetByDay && q.questRequireCompleted >= 0)) && !received) addQuest(q, 0);
    }
  } else {
    // On the same day only quests with a progress key return, that is those listed before and not
    // yet collected. No new quest is started here.
    for (const auto& [id, q] : dicQuestData)
      if (PlayerPrefs::HasKey(Quest::ProgressKey(id)) && !PlayerPrefs::HasKey(Quest::ReceivedKey(id)))
        addQuest(q, PlayerPrefs::GetInt(Quest::ProgressKey(id), 0));
  }
  Badges(-1);
  PlayerPrefs::SetString(kLastDay, today);
  return true;
}

// Works on a copy, so the catalogue entry keeps its own status. The quest is active only if it is
// already the current one; checkCurQuestCompleted adds the next quest before making it current and
// so activates it itself.
void QuestController::addQuest(const QuestInfo& info, int status) {
  QuestInfo q = info;
  q.status = status;
  lstQuestDoing.push_back(std::make_unique<Quest>(std::move(q), info.questID == _curId));
  // The kill total may already meet the goal, so it is read at once instead of after the next
  // match. This call can reorder lstQuestDoing, after which back() may be another quest.
  if (lstQuestDoing.back()->isActive && info.Type() == QuestType::KilledTotalPlayer) checkKillTotalOrther();
}

const QuestInfo* QuestController::getCurQuest() const {
  auto it = dicQuestData.find(_curId);
  return it == dicQuestData.end() ? nullptr : &it->second;
}

// The pointer stays valid when the list is reordered or grows, since the list holds owning
// pointers; it ends when recieveQuestGift erases the quest.
Quest* QuestController::Find(int questId) {
  for (auto& q : lstQuestDoing)
    if (q->questInfo.questID == questId) return q.get();
  return nullptr;
}

Quest* QuestController::getCurQuestView() { return _curId < 0 ? nullptr : Find(_curId); }

// Changes the id and its stored copy only. The isActive flags of the old and new quest are left to
// the caller.
void QuestController::setCurQuest(const QuestInfo& q) {
  _curId = q.questID;
  PlayerPrefs::SetInt(kCurrent, q.questID);
}

int QuestController::getNumQuestCompleted() const {
  return int(std::count_if(lstQuestDoing.begin(), lstQuestDoing.end(), [](const auto& q) { return q->questIsDone(); }));
}

void QuestController::Badges(int n) {
  if (views.badges) views.badges(n);
}

// With nothing complete, a count of 0 is sent only once the panel has been opened; until then the
// badge is left as it was.
void QuestController::checkNumQuestcomplete() {
  const int n = getNumQuestCompleted();
  if (n <= 0) {
    if (showFirstNotif) Badges(0);
    return;
  }
  // Complete quests first in the panel, in the order they were listed.
  std::stable_partition(lstQuestDoing.begin(), lstQuestDoing.end(), [](const auto& q) { return q->questIsDone(); });
  Badges(n);
}

void QuestController::showQuest() {
  showFirstNotif = true;
  PlayerPrefs::SetInt(kClicked, 1);
  checkNumQuestcomplete();
}

// The gate for game events: none when no quest is current, or when the current one is inactive or
// of another type.
Quest* QuestController::Current(QuestType type) {
  Quest* q = getCurQuestView();
  return q && q->isActive && q->questInfo.Type() == type ? q : nullptr;
}

// CALL names a method of Quest, even where the controller has one of the same name. The completed
// count is refreshed after each routed call, whether or not the progress moved.
#define ROUTE(TYPE, CALL)                      \
  if (Quest* q = Current(QuestType::TYPE)) {   \
    q->CALL;                                   \
    checkNumQuestcomplete();                   \
  }

void QuestController::checkShare() { ROUTE(Sharing_Social, checkShareSocial()) }
void QuestController::checkComboKill(int k) { ROUTE(ComboSkill, checkCombo(k)) }
void QuestController::checkKillEnemy(int n) { ROUTE(KillEnemy, checkKillEnemy(n)) }
void QuestController::checkOwnedZone(int p) { ROUTE(OwnedZone, checkOwnedZone(p)) }
void QuestController::checkTimePlayed(int m) { ROUTE(PlayGameLongtime, checkTimePlayed(m)) }
void QuestController::checkCombo3Time(int k, int t) { ROUTE(ComboSkill3TimeInMatch, checkCombo3TimeInMatch(k, t)) }
void QuestController::checkTop1InMap(int e) { ROUTE(Top1Map, checkTop1InMap(e)) }
void QuestController::checkLuckyItemShop() { ROUTE(GotLuckyInShop, checkGotLuckyInShop()) }
void QuestController::checkGotItemInMap(int c) { ROUTE(GotCoinItemInMap, checkGotCoinItemInMap(c)) }
void QuestController::checkKillMySelfAndRespawn() { ROUTE(KillMySelfAndReSpawn, checkKillMySelfAndReSpawn()) }
void QuestController::checkKillOtherAndRespawn() { ROUTE(KillOrtherAndReSpawn, killOrtherAndReSpawn()) }
void QuestController::checkOwnedZoneAndComboSkill(int p, int k) { ROUTE(OwnedZoneAndComboKill, checkOwnedZoneAndComboSkill(p, k)) }
void QuestController::checkBuyCarInShop(float) { ROUTE(BuyCarInShop, checkBuyCarInShop()) }
void QuestController::checkKillOrtherAndGotCoinItem(int n, int c) { ROUTE(KillAndCollectCoinItem, checkKillAndGotCoinItem(n, c)) }
void QuestController::checkKillTotalOrther() {
  ROUTE(KilledTotalPlayer, checkKillTotalPlayer(PlayerPrefs::GetInt("totalKillAlltime", 0)))
}
void QuestController::checkBuyTrail() { ROUTE(BuyTrailInShop, checkBuyTrailInShop()) }
void QuestController::checkBuyEmoji() { ROUTE(BuyEmojiInShop, checkBuyEmojiInShop()) }
void QuestController::checkBuyZone() { ROUTE(BuyZoneInShop, checkBuyZoneInShop()) }
void QuestController::checkTop1InSecond(int s) { ROUTE(Top1InSecond, checkTop1InSecond(s)) }
#undef ROUTE

// Passes on only whole minutes not yet counted: at 185 seconds with 1 counted, m is 3 and 2 are
// added. The mark moves on even when no play-time quest is current, so those minutes are not
// credited later. A smaller gameSeconds adds nothing until it passes the mark again.
void QuestController::UpdatePlayTime(double gameSeconds) {
  const int m = int(gameSeconds / 60.0);
  if (lastMinutesUpdate >= m) return;
  checkTimePlayed(m - lastMinutesUpdate);
  lastMinutesUpdate = m;
  checkNumQuestcomplete();
}

// Offers every result of the match to the current quest, and the type check drops those that do
// not concern it. The chain moves on only after all of them, so a quest that becomes current here
// does not get this match's other results.
void QuestController::OnHumanFinalDeath(const MatchResult& r) {
  int longest = 0;
  for (const auto& [length, times] : r.streaks) {
    checkComboKill(length);
    checkCombo3Time(length, times);
    longest = std::max(longest, length);
  }
  checkKillEnemy(r.kills);
  checkOwnedZone(r.percent);
  if (r.led) checkTop1InMap(r.environment);
  checkTop1InSecond(r.secondsLed);
  checkGotItemInMap(r.coins);
  if (r.revived && r.diedOnOwnTrail) checkKillMySelfAndRespawn();
  if (r.revived && r.kills > 0) checkKillOtherAndRespawn();
  checkOwnedZoneAndComboSkill(r.percent, longest);
  checkKillOrtherAndGotCoinItem(r.kills, r.coins);
  // Reads the stored all-time total and does not add r.kills, so the match's kills count only if
  // they are stored before this call. The same holds for the milestones below.
  checkKillTotalOrther();
  checkCurQuestCompleted();
  checkGrowUpKillTotal();
}

void QuestController::checkCurQuestCompleted() {
  Quest* cur = getCurQuestView();
  if (!cur || !cur->questIsDone()) return;
  // A copy, since the views get the finished quest's data after the list has changed.
  const QuestInfo done = cur->questInfo;
  const int nextId = done.nextQuestCompleted;
  auto next = dicQuestData.find(nextId);
  // At the end of the chain the view is told with no next quest, and the current id stays as it
  // is.
  if (nextId < 0 || next == dicQuestData.end()) {
    if (views.newQuest) views.newQuest(done, nullptr);
    return;
  }
  Quest* nextView = Find(nextId);
  if (!nextView && !PlayerPrefs::HasKey(Quest::ReceivedKey(nextId))) {
    addQuest(next->second, 0);  // a daily quest with a requirement is listed only now
    nextView = Find(nextId);
  }
  // Must precede the kill-total check below, because Current finds the quest through _curId.
  setCurQuest(next->second);
  cur->isActive = false;
  if (nextView) {
    nextView->activeQuest();
    if (next->second.Type() == QuestType::KilledTotalPlayer) checkKillTotalOrther();
  }
  if (views.newQuest) views.newQuest(done, &next->second);
}

// A gift whose hook is unset is skipped without a message, except for a map, which is logged.
void QuestController::GrantGifts(const QuestInfo& q) {
  for (const QuestGift& g : q.lstGift) {
    switch (g.type) {
      case GiftType::Gold: if (grant.coins) grant.coins(g.amount); break;
      case GiftType::Energy: if (grant.lives) grant.lives(g.amount); break;
      // The amount is in minutes and the hook takes seconds: 5 becomes 300.
      case GiftType::MiniMap: if (grant.miniMapSeconds) grant.miniMapSeconds(g.amount * 60); break;
      case GiftType::Item: if (grant.item && g.item) grant.item(*g.item); break;
      case GiftType::UnlockMap: {
        const int env = MapOfName(g.quantity);
        if (env && grant.mapUnlocked && grant.mapUnlocked(env)) break;  // won already: nothing to announce
        if (env && grant.unlockMap) grant.unlockMap(env);
        else Log::Error("QUESTS", "map gift '" + g.quantity + "' unlocks nothing");
        break;
      }
      case GiftType::Normal_Box:
      case GiftType::Rare_Box: Log::Error("QUESTS", "a box gift grants nothing"); break;
    }
  }
}

// Answers false, paying nothing, for a quest that is not listed, not done or already received.
bool QuestController::recieveQuestGift(int questId) {
  auto it = std::find_if(lstQuestDoing.begin(), lstQuestDoing.end(), [&](const auto& q) { return q->questInfo.questID == questId; });
  if (it == lstQuestDoing.end() || !(*it)->questIsDone() || (*it)->questIsReceived) return false;
  Quest& q = **it;
  q.questIsReceived = true;
  // The collected mark goes first: a kill between the two can lose a gift, never pay twice.
  q.destroyQuest();
  const QuestInfo info = q.questInfo;
  // Taken before the chain moves on, as checkCurQuestCompleted changes _curId.
  const bool wasCurrent = questId == _curId;
  GrantGifts(info);
  _lastCollected = info;
  _doubled = false;
  if (wasCurrent) {
    // The chain moves on even when the quest was completed outside a match.
    q.isActive = true;
    checkCurQuestCompleted();
  }
  // Searched again instead of reusing the first iterator: moving the chain on may have added a
  // quest or reordered the list. The reference q ends here, so the view below gets the copy.
  lstQuestDoing.erase(std::find_if(lstQuestDoing.begin(), lstQuestDoing.end(), [&](const auto& e) { return e->questInfo.questID == questId; }));
  if (views.reward) views.reward(info);
  checkNumQuestcomplete();
  return true;
}

bool QuestController::canDoubleReward() const { return _lastCollected && !_doubled && _lastCollected->HasGold(); }

// Pays the gold of the last collected quest a second time, so 100 gold comes to 200 in all, plus
// the lives DoubleEnergy answers. The flag is set before paying, so a second call is refused until
// another quest is collected.
bool QuestController::receiveGiftWithX2Reward() {
  if (!canDoubleReward()) return false;
  _doubled = true;
  for (const QuestGift& g : _lastCollected->lstGift)
    if (g.type == GiftType::Gold && grant.coins) grant.coins(g.amount);
  if (grant.lives) grant.lives(DoubleEnergy(*_lastCollected));
  return true;
}

void QuestController::checkGrowUpKillTotal() {
  const int total = PlayerPrefs::GetInt("totalKillAlltime", 0);
  for (const QuestInfo& m : lstGrowUpQuestData) {
    if (m.Type() != QuestType::KilledTotalPlayer || total < m.needStatus) continue;
    if (PlayerPrefs::HasKey(MilestoneKey(m.questID))) continue;
    // Marked before the gifts are granted, so a milestone is never paid twice.
    PlayerPrefs::SetInt(MilestoneKey(m.questID), 1);
    for (const QuestGift& g : m.lstGift) {
      if (g.type != GiftType::Item || !g.item || g.item->id == "all") {
        Log::Error("QUESTS", "milestone " + std::to_string(m.questID) + ": only a skin gift is granted");
        continue;
      }
      if (grant.item) grant.item(*g.item);
      if (views.milestone) views.milestone("Completed " + m.questName + "! Received ", g.gift);
    }
  }
}

// The shop pages are 0 for cars, 1 for zones, 2 for trails and 3 for emojis. Login and sharing
// quests lead nowhere, and types not named here start a match.
void QuestController::gotoQuest(int type) const {
  switch (QuestType(type)) {
    case QuestType::GotLuckyInShop:
    case QuestType::BuyZoneInShop: if (views.openShop) views.openShop(1); return;
    case QuestType::BuyCarInShop:
    case QuestType::BuyCarBonusSpeed: if (views.openShop) views.openShop(0); return;
    case QuestType::BuyTrailInShop: if (views.openShop) views.openShop(2); return;
    case QuestType::BuyEmojiInShop: if (views.openShop) views.openShop(3); return;
    case QuestType::DaillyLogin:
    case QuestType::Sharing_Social: return;
    default: if (views.play) views.play(); return;
  }
}

// The pointers lead into q's own gifts, so they must not outlive the quest.
std::vector<const QuestGift*> QuestController::ShownGifts(const Quest& q) const {
  std::vector<const QuestGift*> out;
  for (const QuestGift& g : q.questInfo.lstGift) {
    // Here the map comes from the goal, not from the gift's text: goal 1 asks about environment 2,
    // the one MapOfName gives for "Desert Map". GrantGifts goes by the name, so goal and name must
    // agree for the panel to match what is paid.
    if (g.type == GiftType::UnlockMap && grant.mapUnlocked && grant.mapUnlocked(q.questInfo.needStatus + 1)) continue;
    out.push_back(&g);
  }
  return out;
}

std::string QuestController::GiftLabel(const QuestGift& g) {
  return g.type == GiftType::MiniMap ? g.quantity + "m" : g.quantity;
}

// Static, so a shop can report a purchase without holding a controller; with none alive it does
// nothing.
void QuestController::OnBought(ItemShopType kind, float carSpeedBonus) {
  QuestController* q = api;
  if (!q) return;
  switch (kind) {
    case ItemShopType::Car: q->checkBuyCarInShop(carSpeedBonus); break;
    case ItemShopType::Zone: q->checkBuyZone(); break;
    case ItemShopType::Trail: q->checkBuyTrail(); break;
    case ItemShopType::Emoji: q->checkBuyEmoji(); break;
    default: break;
  }
}

// Quantity "5" reads "5 gold" or, through GiftLabel, "5m mini-map"; an item reads as its id and
// kind.
std::string QuestController::GiftText(const QuestGift& g) {
  switch (g.type) {
    case GiftType::Gold: return g.quantity + " gold";
    case GiftType::Energy: return g.quantity + " energy";
    case GiftType::MiniMap: return GiftLabel(g) + " mini-map";
    case GiftType::UnlockMap: return g.quantity;
    case GiftType::Item: return g.item ? (g.item->id == "all" ? "every car" : g.item->id + " " + g.item->kind) : g.gift;
    default: return g.quantity + " " + g.gift;
  }
}
