/*
 * Enters the scene's PhysicsSystem when enabled and leaves it when disabled, provided _system is
 * set.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Scene.h"

Vec2 Rigidbody2D::position() const {
  const Vec3 p = transform().position();
  return {p.x, p.y};
}

void Rigidbody2D::OnEnable() { scene().System<PhysicsSystem>().Add(*this); }

void Rigidbody2D::OnDisable() {
  if (_system) _system->Remove(*this);
}
