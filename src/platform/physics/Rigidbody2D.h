// Rigidbody2D: makes its object move under the physics step. The colliders on its object and
// below it move with it.
//
// Each physics step (frame time dt, seconds):
//   velocity <- velocity / (1 + drag * dt); position += velocity * dt;
//   rotation about z += angularVelocity * dt.
// Unless kinematic, its first solid (non-trigger) circle is swept along the move against
// solid colliders that have no body, so it stops at them however fast it goes and slides along
// them; the velocity loses its part into the surface. Bodies do not push each other. Position
// and rotation are the transform's: moving the transform moves the body (a teleport).
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class PhysicsSystem;

class Rigidbody2D : public Component {
public:
  Vec2 velocity{0, 0};        // arena units per second, world
  float angularVelocity = 0;  // degrees per second, counter-clockwise
  float drag = 0;             // linear drag, per second (1 halves the speed in about a second)
  bool isKinematic = false;   // moved by its velocity only, never stopped by solids

  Vec2 position() const;  // the transform's (x, y)

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsSystem;
  PhysicsSystem* _system = nullptr;
  int _id = -1;  // world body id while live
};
