// HubGlue: the joins between the tutorial, the quests, the end screen's rating offer and the
// home screen: the tutorial's pointer at the quest buttons, a quest reward that makes the
// rating offer due, the rating panel over the home's turning car, the free gift's skin.
#pragma once

class GameManager;
class QuestPanel;
class UIManager;

// `quests` may be none (a scene without the quest panel): the tutorial then ends at home.
void WireHubGlue(UIManager& hub, GameManager& game, QuestPanel* quests);
