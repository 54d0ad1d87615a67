// EdgeCollider2D: an open chain of local points widened by `edgeRadius` arena units (a capsule
// around every segment): a participant's trail is one of these with radius 0.5. One point is
// a disc; no points, nothing. Replacing the points costs O(points), so a trail can be rebuilt
// every frame.
#pragma once

#include <span>
#include <vector>

#include "platform/physics/Collider2D.h"

class EdgeCollider2D : public Collider2D {
public:
  const std::vector<Vec2>& points() const { return _points; }
  int pointCount() const { return int(_points.size()); }
  void SetPoints(std::span<const Vec2> points);
  float edgeRadius() const { return _edgeRadius; }
  void SetEdgeRadius(float radius);

protected:
  void PushShape(PhysicsWorld& world, int id) const override;

private:
  std::vector<Vec2> _points;
  float _edgeRadius = 0;
};
