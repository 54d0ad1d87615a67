/*
 * Keeps the radius and passes it on with the offset while the collider is live.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/PhysicsWorld.h"

void CircleCollider2D::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CircleCollider2D::PushShape(PhysicsWorld& world, int id) const { world.SetCircle(id, offset(), _radius); }
