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
//             "DailyClose").
// Views only: what a press does is the quest controller's and the calendar's.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class DailyReward;
class QuestController;
class RectTransform;
class Text;
class UIManager;

class QuestPanel : public Component {
public:
  static QuestPanel* Instance;
  QuestController* quests = nullptr;
  DailyReward* daily = nullptr;
  // A rewarded video for a day's catch-up or the double reward; empty: none is offered.
  std::function<void(std::function<void(bool success)>)> showRewardedVideo;

  static QuestPanel* Build(UIManager& hub, QuestController& quests, DailyReward& daily);

  void showQuest();
  void closeQuest();
  void RefreshRows();
  void ShowReward(const std::string& title, const std::vector<std::string>& gifts, bool offerDouble);
  void showDailyReward();
  void RefreshDaily();
  void closeDailyReward();
  void Badges(int n);          // -1 "!", 0 hidden, n
  void ShowNote(const std::string& first, const std::string& second);  // the end screen's mission note
  void Update() override;      // the HUD quest box follows the current quest

  Ref<GameObject> panel, rows, reward, btnDouble, dailyPanel, badge, overBadge, box, newQuest;
  Text* txtNewQuestComplete = nullptr;
  Text* txtNextQuestTitle = nullptr;
  Text* txtQuestNotif = nullptr;
  Text* txtGameOverQuestNotif = nullptr;
  Text* txtBoxTitle = nullptr;
  Text* txtBoxName = nullptr;
  Text* txtRewardTitle = nullptr;
  Text* txtRewardGifts = nullptr;
  Text* txtDailyCounter = nullptr;
  std::string shownBox;
  int noteMatch = -1;  // the match the note is about

private:
  void OnDestroy() override;
};
