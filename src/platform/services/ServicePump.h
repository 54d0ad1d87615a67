// ServicePump: steps the device services with the frame (Services::Update) at the start of
// every frame of its scene, in unscaled time, so ads and analytics answers arrive while the
// game is paused too. main/ makes one per scene: scene.System<ServicePump>().
#pragma once

#include "platform/scene/SceneSystem.h"

class ServicePump : public SceneSystem {
public:
  static constexpr SystemPhase kPhase = SystemPhase::Input;
  explicit ServicePump(Scene& scene) : SceneSystem(scene) {}
  void Step(float deltaTime) override;
};
