// QuestInfo: one authored quest (type, goal, flags, chain links, gifts) read from its JSON
// object, plus the quest and gift type numbers the quest texts use.
//
// - Values may be JSON numbers or numeric texts; a flag is set only by the value 1.
// - Gift amounts are read once here (`QuestGift::amount`); nothing parses them back from a
//   label. A map gift keeps its map name in `quantity`.
// - An item gift text is "kind-id", split at its first "-" only, so ids may hold dashes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"

enum class QuestType {
  DaillyLogin = 0,
  Sharing_Social = 2,
  ComboSkill = 3,
  KillEnemy = 4,
  OwnedZone = 5,
  PlayGameLongtime = 6,
  ComboSkill3TimeInMatch = 7,
  Top1Map = 8,
  GotLuckyInShop = 9,
  GotCoinItemInMap = 10,
  KillMySelfAndReSpawn = 11,
  KillOrtherAndReSpawn = 12,
  OwnedZoneAndComboKill = 13,
  BuyCarInShop = 14,
  KillAndCollectCoinItem = 15,
  KilledTotalPlayer = 16,
  BuyTrailInShop = 17,
  BuyEmojiInShop = 18,
  BuyZoneInShop = 19,
  Top1InSecond = 20,
  BuyCarBonusSpeed = 21,  // nothing moves it: authored quests leave it out
};

enum class GiftType { Gold = 0, Normal_Box = 1, Rare_Box = 2, UnlockMap = 3, Energy = 4, MiniMap = 5, Item = 6 };

struct ItemGift {
  std::string kind;  // "car", "zone", "trail", "emoji"
  std::string id;    // a catalogue id, or "all" for every car
};

// "car-x-2" -> {"car", "x-2"}; none without a "-" or with an empty side.
std::optional<ItemGift> SplitItemGift(std::string_view text);
GiftType GiftTypeOf(std::string_view text);

struct QuestGift {
  std::string gift;      // the gift text
  std::string quantity;  // as authored: a number, or a map's display name
  GiftType type = GiftType::Gold;
  int amount = 0;        // coins, lives, minutes or boxes; 0 for maps and items
  std::optional<ItemGift> item;  // Item gifts only
};

struct QuestInfo {
  int questID = 0;
  std::string questName;
  int needStatus = 0;  // the goal
  bool isResetByDay = false;
  bool isHardQuest = false;
  int questRequireCompleted = -1;
  int nextQuestCompleted = -1;
  std::vector<QuestGift> lstGift;
  int status = 0;  // progress
  int questType = 0;
  int questGold = 0;  // the first gold gift's amount
  bool isCanWatchVideo = true;

  QuestType Type() const { return QuestType(questType); }
  bool HasGold() const;

  // None, with the reason in `error`, when a required key is missing or a value is not a number.
  static std::optional<QuestInfo> FromJson(const Json& object, int type, std::string* error = nullptr);
};

// Quests of a "type number" -> [quest objects] object, in text order; none on an authoring fault.
std::optional<std::vector<QuestInfo>> ReadQuestGroups(const Json& groups, std::string* error = nullptr);
