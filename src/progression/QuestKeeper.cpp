/*
 * Connects the quest controller and the daily calendar to the running game. Awake loads the quest
 * texts and fills the calendar's grants, Update feeds play time to the controller frame by frame,
 * and ResultOf turns a player's match totals into the record the quest checks take.
 */
#include "progression/QuestKeeper.h"

#include <cmath>

#include "game/GameManager.h"
#include "match/Player.h"
#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/scene/Time.h"
#include "progression/InventoryManager.h"

void QuestKeeper::Awake() {
  if (!quests) quests = std::make_unique<QuestController>();
  quests->Load(ContentFile("quests.json").value_or(""), ContentFile("milestones.json").value_or(""));
  // Day 7's cars, each checked against the catalogue: a missing one is left out.
  for (const char* id : {"Shark", "Rocket", "Stealth"}) {
    // Without an inventory at this point the ids go in unchecked.
    if (InventoryManager::instance && !InventoryManager::instance->GetSkin(id)) {
      Log::Error("DAILY", std::string("day 7's car '") + id + "' is not in the catalogue: left out");
      continue;
    }
    daily.lstItem7day.push_back(id);
  }
  // Each grant looks its manager up when called, not here, so a manager made after Awake is still
  // found and an absent one makes the grant do nothing.
  daily.grant.coins = [](int n) { if (GameManager* g = GameManager::api()) g->AddCoins(n); };
  daily.grant.ownsCar = [](const std::string& id) { return InventoryManager::instance && InventoryManager::instance->HasSkin(id); };
  daily.grant.unlockCar = [](const std::string& id) {
    if (InventoryManager* inv = InventoryManager::instance) inv->UnlockCardSkin(id);
  };
  daily.grant.unlockRandom = [](bool withCars) {
    InventoryManager* inv = InventoryManager::instance;
    return inv ? inv->unLockRandomItem(withCars ? 1 : -1, 1, 1, 1) : std::string();
  };
}

void QuestKeeper::Update() {
  GameManager* game = GameManager::api();
  if (!quests) return;
  // Outside a running match the minute mark follows the clock: at 185 s it is 3, so play resumes
  // from there.
  if (game && game->isPLaying && game->isFinishIntro) quests->UpdatePlayTime(Time::time);
  else quests->lastMinutesUpdate = int(Time::time / 60.0);  // minutes away from a match do not count
}

QuestController::MatchResult QuestKeeper::ResultOf(const Player& p, int environment) {
  QuestController::MatchResult r;
  r.kills = p._killCount;
  // The small addition lifts a product that rounding left just under a whole percent: 28.99999
  // gives 29, while 28.5 stays 28.
  r.percent = int(std::floor(p._zonePercent * 100.0f + 1e-4f));
  r.streaks = p.comboInMatch;
  r.environment = environment;
  // Any time in the lead counts here, though the seconds below lose their fraction: 0.6 gives led
  // with 0 seconds.
  r.led = p.totalTimeTop1 > 0;
  r.secondsLed = int(p.totalTimeTop1);
  r.coins = p.coinCollectedInMap;
  r.revived = p.isRespawned;
  r.diedOnOwnTrail = p.isKilledByMySelf;
  return r;
}
