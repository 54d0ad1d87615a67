/*
 * Keeps the arena stocked with coins from one endless routine. Each round waits, drops the
 * destroyed coins from the list, and places at most one new coin if the limit and a free spot
 * allow it.
 */
#include "match/CollectObjectManager.h"

#include <algorithm>

#include "match/CollectAbleObject.h"
#include "match/ZoneManager.h"
#include "platform/core/Random.h"

void CollectObjectManager::startSpaw() {
  // A second call while the routine runs changes nothing; two loops would double the coin rate.
  if (!_spawning || !scene().routines().IsRunning(_spawning)) _spawning = StartCoroutine(spawningObject());
}

int CollectObjectManager::CoinsWaiting() const {
  int n = 0;
  for (const Ref<GameObject>& coin : lstSpawned) {
    const CollectAbleObject* c = coin ? coin->GetComponent<CollectAbleObject>() : nullptr;
    if (c && !c->died) ++n;
  }
  return n;
}

Routine CollectObjectManager::spawningObject() {
  while (isActiveAndEnabled()) {
    co_await Wait(Random::Range(kMinWait, kMaxWait));
    // Collected coins leave the count, so the arena keeps being refilled.
    std::erase_if(lstSpawned, [](const Ref<GameObject>& coin) { return !coin; });
    if (lstObject.empty() || CoinsWaiting() >= maxNbObject || !ZoneManager::instance) continue;
    const Vec2 at = ZoneManager::instance->GetAvailablePosition();
    // The position (0, 0) counts as no free spot, so this round places nothing.
    if (at == Vec2(0, 0)) continue;
    const Template& make = lstObject[size_t(Random::Range(0, int(lstObject.size())))];
    if (GameObject* coin = scene().Instantiate(make)) {
      coin->transform().SetPosition(Vec3(at, 0));
      lstSpawned.push_back(coin);
    }
  }
}
