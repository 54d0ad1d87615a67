// EndScreenLayout: the end screen inside the hub's GameOver group (1080 x 1920 reference
// units, y up) and the camera that draws the territory's copy in its frame. Widget names:
//   "txtEndGamePlayerName", "EndZoneFrame", "GameOverScoreText",
//   "CoinsRewardScore", "CoinsRewardKill", "GameOverCoinText" (the total), "txtPlayerGold",
//   "GameOverKillText", "timeTop1", "imgHighestComboSkill", "txtHighestComboLable", "bestComboText",
//   buttons "DoubleCoinsButton", "ShareButton", "WatchReplayButton", "HomeButton", "ReplayButton".
// The top of the group is left to the mission note, its lower right corner to the missions'
// tile (QuestPanel).
#pragma once

class RectTransform;
class Scene;
class UIManager;

namespace EndScreenLayout {
void Build(Scene& scene, RectTransform& over, UIManager& hub);
}
