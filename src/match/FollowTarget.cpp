/*
 * Follows after the frame's Update calls; without a target it stays put.
 */
#include "match/FollowTarget.h"

#include "platform/scene/GameObject.h"

void FollowTarget::LateUpdate() {
  GameObject* t = target.get();
  if (!t) return;
  lastTargetPosition = t->transform().position();
  transform().SetPosition(lastTargetPosition + offset);
}
