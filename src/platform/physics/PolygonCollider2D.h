// PolygonCollider2D: an area bounded by one or more closed paths of local points (implicitly
// closed, either winding). A point is inside by the even-odd rule, so a second path inside the
// first cuts a hole (the border ring); simple, concave, self-touching and self-crossing paths
// all work. Replacing points costs O(points): a territory of thousands of vertices can be
// replaced on every capture.
#pragma once

#include <span>
#include <vector>

#include "platform/physics/Collider2D.h"

class PolygonCollider2D : public Collider2D {
public:
  int pathCount() const { return int(_paths.size()); }
  void SetPathCount(int count);  // new paths start empty; paths past count are dropped
  const std::vector<Vec2>& GetPath(int index) const { return _paths[size_t(index)]; }
  void SetPath(int index, std::span<const Vec2> points);  // grows pathCount when needed
  const std::vector<Vec2>& points() const;                // path 0 (empty when there is none)
  void SetPoints(std::span<const Vec2> points);           // one path
  int GetTotalPointCount() const;

protected:
  void PushShape(PhysicsWorld& world, int id) const override;

private:
  std::vector<std::vector<Vec2>> _paths;
};
