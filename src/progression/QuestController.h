// QuestController: the quest list and the lifetime-kill milestones, which quests are listed
// and which one is current, the daily reset, the routing of the game's events to the current
// quest, the badge count, the handing out of gifts and the move along the chain. One for the
// run (api), made by the composition.
//
// Stored (preference store): "quest_version", "cur_quest_doing", "quest_" + id (progress),
// "received_quest_" + id, "clicked_quest", "last_day_did_Quest" (a day text "d-m-yyyy" in local
// time), "GrowUpReceive" + id; reads "totalKillAlltime".
//
// - A raised "quest_version" wipes every quest's progress, collected mark and the current
//   quest once; the stored version then equals the content's, and the list starts as on a
//   new day (the first quest current again), even on the same day.
// - A day text in any other form (an older build wrote the digits without separators) counts
//   as another day: one extra daily reset at most.
// - Collecting the current quest moves the chain on at once, wherever it was completed
//   (a match, the shop, a login), so the chain never sticks on a collected quest.
// - Every gift is granted at the moment of collection, through `grant` (coins, lives,
//   mini-map seconds, skins, maps); a double reward exists only for a gift list with gold.
//   A map gift whose environment is already won grants and announces nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ItemShopType.h"
#include "progression/Quest.h"
#include "progression/QuestInfo.h"

class QuestController {
public:
  static QuestController* api;

  // What a gift does to the economy; the composition fills it (defaults: the game manager
  // and the inventory when they exist).
  struct Grants {
    std::function<void(int coins)> coins;
    std::function<void(int lives)> lives;
    std::function<void(int seconds)> miniMapSeconds;
    std::function<void(const ItemGift&)> item;
    std::function<bool(const ItemGift&)> itemExists;  // checked at load: a missing skin is an authoring fault
    std::function<bool(int environment)> mapUnlocked;  // empty: no maps in this build
    std::function<void(int environment)> unlockMap;
  };
  // The views the controller opens; each may be empty (headless, tests).
  struct Views {
    std::function<void(int n)> badges;  // -1: "!", 0: hidden, n: the count
    std::function<void(const QuestInfo& completed, const QuestInfo* next)> newQuest;
    std::function<void(const QuestInfo& collected)> reward;
    std::function<void(const std::string& text, const std::string& icon)> milestone;
    std::function<void()> play;             // go shortcuts
    std::function<void(int tab)> openShop;  // 0 car, 1 zone, 2 trail, 3 emoji
  };

  QuestController();
  ~QuestController();

  Grants grant;
  Views views;
  std::vector<QuestInfo> lstGrowUpQuestData;
  std::map<int, QuestInfo> dicQuestData;       // by ascending id
  std::vector<std::unique_ptr<Quest>> lstQuestDoing;  // listed, in the order added
  bool showFirstNotif = false;
  int lastMinutesUpdate = -1;

  // Reads both texts and lists today's quests; false (nothing listed, a "QUESTS" line) on an
  // authoring fault.
  bool Load(std::string_view questText, std::string_view milestoneText);
  static std::string DayText(int day, int month, int year);  // "18-12-2024"
  static std::string TodayText();

  const QuestInfo* getCurQuest() const;
  Quest* getCurQuestView();
  Quest* Find(int questId);
  void setCurQuest(const QuestInfo& q);
  int getNumQuestCompleted() const;
  void checkNumQuestcomplete();
  void showQuest();  // the panel opened: the badges may hide from now on

  // Collects a complete listed quest: grants its gifts, removes it, and when it was the
  // current one moves the chain on. False when the quest is not listed or not complete.
  bool recieveQuestGift(int questId);
  // The double reward of the last collection: gold again plus 2 lives (4 for a hard quest).
  // False, and nothing granted, without a gold gift or when already taken.
  bool canDoubleReward() const;
  bool receiveGiftWithX2Reward();
  static int DoubleEnergy(const QuestInfo& q) { return q.isHardQuest ? 4 : 2; }  // the double's lives
  const QuestInfo* lastCollected() const { return _lastCollected ? &*_lastCollected : nullptr; }
  void checkCurQuestCompleted();  // at the human's final death, after the checks below
  void checkGrowUpKillTotal();    // the lifetime-kill milestones, each granted once
  void gotoQuest(int type) const;
  // The gifts a quest's widget shows: a map gift is hidden once its map (goal + 1) is unlocked.
  std::vector<const QuestGift*> ShownGifts(const Quest& q) const;
  static std::string GiftLabel(const QuestGift& g);  // "30m" for 30 mini-map minutes
  static std::string GiftText(const QuestGift& g);   // what a gift line reads: "100 gold", "Rainbow trail"

  // Event routing: only the current quest, and only one of the matching type, moves.
  void checkShare();
  void checkComboKill(int length);
  void checkKillEnemy(int kills);
  void checkOwnedZone(int percent);
  void checkTimePlayed(int minutes);
  void checkCombo3Time(int length, int times);
  void checkTop1InMap(int environment);
  void checkLuckyItemShop();
  void checkGotItemInMap(int coins);
  void checkKillMySelfAndRespawn();
  void checkKillOtherAndRespawn();
  void checkOwnedZoneAndComboSkill(int percent, int streak);
  void checkBuyCarInShop(float speedBonus);
  void checkKillOrtherAndGotCoinItem(int kills, int coins);
  void checkKillTotalOrther();
  void checkBuyTrail();
  void checkBuyEmoji();
  void checkBuyZone();
  void checkTop1InSecond(int seconds);
  void UpdatePlayTime(double gameSeconds);
  static void OnBought(ItemShopType kind, float carSpeedBonus);  // a shop purchase, to the current quest (if any)  // each frame: whole minutes counted once

  // A human's match at its final death, every check in order, then the chain.
  struct MatchResult {
    int kills = 0;
    int percent = 0;  // final share, whole percent
    std::map<int, int> streaks;  // length -> times reached
    int environment = 0;
    bool led = false;
    int secondsLed = 0;
    int coins = 0;
    bool revived = false, diedOnOwnTrail = false;
  };
  void OnHumanFinalDeath(const MatchResult& r);

private:
  Quest* Current(QuestType type);
  void addQuest(const QuestInfo& q, int status);
  void GrantGifts(const QuestInfo& q);
  void Badges(int n);
  std::optional<QuestInfo> _lastCollected;
  bool _doubled = false;
  int _curId = -1;
};
