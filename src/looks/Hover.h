// Hover: keeps a model turning about the arena's up axis and bobbing above its rest height
// (a coin waiting to be picked up, the crown). Driven by game time, so a frozen game freezes
// it, and phased by the object's position, so neighbours do not move in step.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class Hover : public Component {
public:
  float degreesPerSecond = 90;
  float bobHeight = 0.15f;   // arena units, up and down from the rest height
  float bobPeriod = 1.6f;    // seconds

  void Awake() override;
  void LateUpdate() override;

private:
  Vec3 _rest{0, 0, 0};
  float _phase = 0;
};
