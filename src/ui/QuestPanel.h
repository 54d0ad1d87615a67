// QuestPanel: the quests and the daily calendar on screen. Builds, on the hub's canvas:
//   Home:     "QuestTile" (button) with "QuestBadge" ("QuestBadgeText": "!" or the count)
//   Game:     "QuestBox": "QuestBoxTitle" ("Mission " + n + " :") and "QuestBoxName"
//   GameOver: "GameOverQuestBadge" ("GameOverQuestBadgeText"), "NewQuest" ("NewQuestComplete",
//             "NewQuestNext"): a mission completed in the match and the next one, or a milestone
//   Top:      "QuestPanel" with "QuestBack" and one "QuestRow" + index per listed quest
//             ("QuestTitle", "QuestIndex", "QuestStatus" or "QuestFill", "QuestDone",
//             "QuestMain", "QuestGo", "QuestGift" + i); "QuestReward" ("QuestRewardTitle",
//             "QuestRewardGifts", "QuestRewardOk", "QuestRewardDouble" offered only with a gold
//             gift and a video to show); "DailyPanel" ("Day1" ... "Day7", each with
//             "DayTitle", "DayGift", "DayCheck", "DayCan", "DayReCheckin"; "DailyCounter",
//             "DailyClose"); "DailyBonus" ("DailyBonusText", "DailyBonusWatch",
//             "DailyBonusClose"), the bonus video offered after a day's collection.
// Views only: what a press does is the quest controller's and the calendar's.
//
// - The active share quest's main button shares the screen; the share counts once made.
// - The match HUD's quest box shows only once the tutorial is finished, while the current
//   quest is below its goal.
// - The back key closes the panel once the quest introduction was shown, unless the reward
//   dialog is up (its OK answers first).
// - A map gift's pop-up shows before the reward dialog, which waits until it is closed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/ViewFor.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "progression/DailyReward.h"

class Button;
class QuestController;
class RectTransform;
class Text;
class UIManager;

class QuestPanel : public Component {
public:
  static QuestPanel* Instance;
  QuestController* quests = nullptr;
  DailyReward* daily = nullptr;
  // A rewarded video of `kind`: the double reward (DoubleRewardQuest), a missed day's catch-up
  // (DailyReCheckIn) or the bonus after a collection (WatchRecieveDailyBonus). `done(true)`
  // once earned, `done(false)` after a video that gave nothing; not called when no video
  // could be shown. Empty: none is offered.
  std::function<void(ViewFor kind, std::function<void(bool success)> done)> showRewardedVideo;

  static QuestPanel* Build(UIManager& hub, QuestController& quests, DailyReward& daily);

  void showQuest();
  void closeQuest();
  bool IsOpen() const;
  bool IsDailyOpen() const;  // the calendar dialog
  Button* getBtnGo();  // the current quest's go button in the open panel, or none
  void RefreshRows();
  void ShowReward(const std::string& title, const std::vector<std::string>& gifts, bool offerDouble);
  void showDailyReward();
  void RefreshDaily();
  void closeDailyReward();
  void ShowDailyBonus(int amount);  // the bonus offer for `amount` coins; a video pays it when offered
  void closeBonus();
  void UnlockMap(int environment);  // a map gift: its pop-up, then the reward dialog
  void Badges(int n);          // -1 "!", 0 hidden, n
  void ShowNote(const std::string& first, const std::string& second);  // the end screen's mission note
  void Update() override;      // the HUD quest box follows the current quest

  Ref<GameObject> panel, rows, reward, btnDouble, dailyPanel, bonusPanel, badge, overBadge, box, newQuest;
  Text* txtNewQuestComplete = nullptr;
  Text* txtNextQuestTitle = nullptr;
  Text* txtQuestNotif = nullptr;
  Text* txtGameOverQuestNotif = nullptr;
  Text* txtBoxTitle = nullptr;
  Text* txtBoxName = nullptr;
  Text* txtRewardTitle = nullptr;
  Text* txtRewardGifts = nullptr;
  Text* txtDailyCounter = nullptr;
  Text* txtBonus = nullptr;
  std::string shownBox;
  int noteMatch = -1;  // the match the note is about

private:
  void OnDestroy() override;
  void DayCollected(const DailyReward::Gift& gift);  // the reward alert, then the bonus offer
  void ShowDoubled();
  bool _rewardHeld = false;  // a map gift's pop-up is up: the reward dialog waits for it
};
