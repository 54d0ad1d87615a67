/*
 * Stores the points without the offset and adds it on each push, so changing the offset never
 * alters them.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/PhysicsWorld.h"

void EdgeCollider2D::SetPoints(std::span<const Vec2> points) {
  _points.assign(points.begin(), points.end());
  ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  _edgeRadius = radius;
  ShapeChanged();
}

void EdgeCollider2D::PushShape(PhysicsWorld& world, int id) const {
  const Vec2 o = offset();
  if (o == Vec2(0, 0)) {
    world.SetChain(id, _points, _edgeRadius);
    return;
  }
  // Shared by all edge colliders and overwritten by the next push that has an offset.
  static std::vector<Vec2> moved;
  moved.clear();
  for (Vec2 p : _points) moved.push_back(p + o);
  world.SetChain(id, moved, _edgeRadius);
}
