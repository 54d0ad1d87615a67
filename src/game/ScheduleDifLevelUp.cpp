/*
 * Runs a coroutine that waits one full interval before each raise, the first included, and checks
 * the object again after waiting, since it may have gone inactive meanwhile.
 */
#include "game/ScheduleDifLevelUp.h"

#include "game/GameManager.h"
#include "platform/scene/GameObject.h"

void ScheduleDifLevelUp::initScheduleDiffLevel(float secondUpDiff) { StartCoroutine(RaiseEvery(secondUpDiff)); }

Routine ScheduleDifLevelUp::RaiseEvery(float seconds) {
  while (gameObject().activeInHierarchy()) {
    co_await Wait(seconds);
    if (!gameObject().activeInHierarchy()) co_return;
    if (GameManager* game = GameManager::api()) game->difficuteLevelUp();
  }
}
