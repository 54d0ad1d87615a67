// FollowTarget: keeps its object at a target's position plus an offset, every LateUpdate
// (name labels, crowns, level bars and the gameplay camera). The match code sets the target
// and changes the offset.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class FollowTarget : public Component {
public:
  Ref<GameObject> target;
  Vec3 offset{0, 0, 0};
  Vec3 lastTargetPosition{0, 0, 0};  // where the target was at the last follow

  void SetTarget(GameObject* t) { target = t; }
  void LateUpdate() override;
};
