/*
 * Fills in the callbacks through which quests, the quest panel and the game reach the environments
 * and the rewarded videos.
 */
#include "main/QuestRewards.h"

#include "game/EnvironmentController.h"
#include "game/GameManager.h"
#include "game/RewardedOffer.h"
#include "progression/QuestController.h"
#include "ui/QuestPanel.h"

void WireQuestRewards(QuestController& quests, QuestPanel* panel, GameManager& game) {
  // A map gift is an environment won: "Desert Map" is the desert (2).
  quests.grant.mapUnlocked = [](int environment) {
    EnvironmentController* environments = EnvironmentController::api();
    return environments && environments->unlockedInviroment(EnvironmentType(environment));
  };
  // The panel is tested when the gift is granted, not when it is wired; without one the
  // environment is unlocked directly.
  quests.grant.unlockMap = [view = Ref<QuestPanel>(panel)](int environment) {
    if (view) view->UnlockMap(environment);
    else if (EnvironmentController* environments = EnvironmentController::api())
      environments->unlockEnviroment(EnvironmentType(environment));
  };
  game.onShared = [view = Ref<QuestPanel>(panel)] {
    // The share is counted before the rows are refreshed, so an open panel shows the new count.
    if (QuestController* q = QuestController::api) q->checkShare();
    if (view && view->panel && view->panel->activeSelf()) view->RefreshRows();
  };
  if (panel) panel->showRewardedVideo = RewardedOffer::Watch;
}
