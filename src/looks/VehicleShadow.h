// VehicleShadow: a soft dark patch on the ground under a vehicle. It stays on the plane when the
// vehicle leaves it (the human's drop-in from above), shrinking and fading with the height, so
// the drop reads as a fall onto the arena; on the ground it sets the car down on its territory.
//
// It shares the dust's material and draw order: every shadow costs nothing but its quad.
#pragma once

#include "platform/scene/Component.h"

class GameObject;
class Scene;
class SpriteRenderer;
class Transform;

class VehicleShadow : public Component {
public:
  float alpha = 0.55f;         // in the middle, on the ground
  float fadeHeight = 15;       // arena units above the plane where it is smallest and faintest

  void Awake() override;
  void LateUpdate() override;

private:
  SpriteRenderer* _sprite = nullptr;
};

GameObject* MakeVehicleShadow(Scene& scene, Transform& vehicle);  // a child of the participant
