/*
 * Keeps the size and passes it on with the offset while live.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/PhysicsWorld.h"

void BoxCollider2D::SetSize(Vec2 size) {
  _size = size;
  ShapeChanged();
}

void BoxCollider2D::PushShape(PhysicsWorld& world, int id) const { world.SetBox(id, offset(), _size); }
