// QuestKeeper: holds the run's quest controller and daily calendar on the game's managers
// object, loads the authored quests at its creation and counts a match's minutes of play.
#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "progression/DailyReward.h"
#include "progression/QuestController.h"

class Player;

class QuestKeeper : public Component {
public:
  std::unique_ptr<QuestController> quests;
  DailyReward daily;

  void Awake() override;   // the controller, its content and the default grants
  void Update() override;  // minutes of game time while a match runs

  // The human's match as the quests read it.
  static QuestController::MatchResult ResultOf(const Player& human, int environment);
};
