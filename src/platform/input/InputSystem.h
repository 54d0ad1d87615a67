// InputSystem: runs Input's per-frame routing first thing in every scene step, so Update sees
// this frame's keys, axes and presses. Made by the first Joystick, or by the app driver.
#pragma once

#include "platform/scene/SceneSystem.h"

class InputSystem : public SceneSystem {
public:
  static constexpr SystemPhase kPhase = SystemPhase::Input;
  using SceneSystem::SceneSystem;
  void Step(float deltaTime) override;
};
