// QuestRewards: what the quests and the daily calendar reach outside themselves: their
// rewarded videos through the video gate, the map gifts through the environments, and the
// screenshot share counted by the share quest.
#pragma once

class GameManager;
class QuestController;
class QuestPanel;

// `panel` may be none (a scene without the hub): the map gifts then unlock without a pop-up.
void WireQuestRewards(QuestController& quests, QuestPanel* panel, GameManager& game);
