// PoolManager: the shared pools of trails, trail mask pieces and explosion effects.
#pragma once

#include "match/ObjectPool.h"
#include "platform/scene/Component.h"

class PoolManager : public Component {
public:
  static PoolManager* Instance;

  // Templates for the three pools; set by the game's composition before Awake.
  Template trailTemplate, trailMaskTemplate, destroyFxTemplate;

  void Awake() override;
  void OnDestroy() override;

  GameObject* GetTrail() { return _trails.Get(); }
  GameObject* GetTrailMask() { return _trailMasks.Get(); }
  GameObject* GetDestroyFX() { return _destroyFx.Get(); }

private:
  ObjectPool _trails, _trailMasks, _destroyFx;
};
