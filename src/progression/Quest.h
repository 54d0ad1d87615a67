// Quest: one listed quest, its progress and the rules by which its type's progress moves.
// The quest panel's widget shows one; the controller routes the game's events to the
// current one. Progress is written to "quest_" + id at every update.
//
// - Every progress operation does nothing unless the quest is the current one (`isActive`).
// - "Capped": the progress never passes the goal.
// - The fill bar's amount is progress / goal as a float; a goal of 0 reads full.
#pragma once

#include <string>

#include "progression/QuestInfo.h"

class Quest {
public:
  explicit Quest(QuestInfo info, bool active);

  QuestInfo questInfo;
  bool isActive = false;
  bool questIsReceived = false;

  int Progress() const { return questInfo.status; }
  bool questIsDone() const { return questInfo.status >= questInfo.needStatus; }
  float FillAmount() const;         // 0 ... 1
  std::string StatusText() const;   // what the quest's type shows: "4/10", "0/1", ...
  bool ShowsFillBar() const;        // OwnedZone and PlayGameLongtime show a bar, not a text

  void updateStatus();  // stores the progress
  void activeQuest() { isActive = true; }
  void destroyQuest();  // "received_quest_" + id = 1, the progress key deleted

  // Progress operations, one per quest type (see the type table of QuestType).
  void checkShareSocial() { AddOne(); }
  void checkGotLuckyInShop() { AddOne(); }
  void checkKillMySelfAndReSpawn() { AddOne(); }
  void killOrtherAndReSpawn() { AddOne(); }
  void checkBuyCarInShop() { AddOne(); }
  void checkBuyTrailInShop() { AddOne(); }
  void checkBuyZoneInShop() { AddOne(); }
  void checkBuyEmojiInShop() { AddOne(); }
  void checkTimePlayed(int minutes);
  void checkKillEnemy(int kills) { RaiseFrom(kills, /*strict=*/false); }
  void checkOwnedZone(int percent) { RaiseFrom(percent, false); }
  void checkGotCoinItemInMap(int coins) { RaiseFrom(coins, true); }
  void checkTop1InSecond(int seconds) { RaiseFrom(seconds, true); }
  void checkKillTotalPlayer(int total);
  void checkCombo(int length);
  void checkCombo3TimeInMatch(int length, int times);
  void checkTop1InMap(int environment);
  void checkOwnedZoneAndComboSkill(int percent, int streak) { Both(percent, streak); }
  void checkKillAndGotCoinItem(int kills, int coins) { Both(kills, coins); }

  static std::string ProgressKey(int id) { return "quest_" + std::to_string(id); }
  static std::string ReceivedKey(int id) { return "received_quest_" + std::to_string(id); }

private:
  void AddOne();
  void RaiseFrom(int value, bool noUpdateWhenNotBelow);
  void Both(int a, int b);
  void Cap();
};
