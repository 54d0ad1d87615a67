/*
 * Builds the three pools under this object in Awake, with empty named objects standing in for
 * unset templates; the getters draw on them afterwards.
 */
#include "match/PoolManager.h"

#include "platform/scene/GameObject.h"

PoolManager* PoolManager::Instance = nullptr;

void PoolManager::Awake() {
  Instance = this;
  auto empty = [](const char* name) { return [name](Scene& s) { return s.CreateObject(name); }; };
  Transform* parent = &transform();
  _trails = ObjectPool(scene(), trailTemplate ? trailTemplate : empty("Trail"), parent);
  _trailMasks = ObjectPool(scene(), trailMaskTemplate ? trailMaskTemplate : empty("TrailMask"), parent);
  _destroyFx = ObjectPool(scene(), destroyFxTemplate ? destroyFxTemplate : empty("DestroyFX"), parent);
}

void PoolManager::OnDestroy() {
  // A newer manager may have replaced this one, and its Instance must stay.
  if (Instance == this) Instance = nullptr;
}
