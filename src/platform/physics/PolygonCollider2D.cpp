/*
 * Keeps the collider's paths in local coordinates and hands them to the physics world as flat
 * arrays. Each edit ends in ShapeChanged, and PushShape joins the paths, shifted by the offset,
 * into one point list with a matching list of path sizes.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/PhysicsWorld.h"

void PolygonCollider2D::SetPathCount(int count) {
  _paths.resize(size_t(std::max(count, 0)));
  ShapeChanged();
}

void PolygonCollider2D::SetPath(int index, std::span<const Vec2> points) {
  if (index < 0) return;
  // Skipped indices become empty paths: setting path 2 on a collider without paths leaves 0 and 1
  // empty.
  if (size_t(index) >= _paths.size()) _paths.resize(size_t(index) + 1);
  _paths[size_t(index)].assign(points.begin(), points.end());
  ShapeChanged();
}

const std::vector<Vec2>& PolygonCollider2D::points() const {
  static const std::vector<Vec2> none;
  return _paths.empty() ? none : _paths[0];
}

void PolygonCollider2D::SetPoints(std::span<const Vec2> points) {
  _paths.resize(1);
  _paths[0].assign(points.begin(), points.end());
  ShapeChanged();
}

int PolygonCollider2D::GetTotalPointCount() const {
  size_t n = 0;
  for (auto& p : _paths) n += p.size();
  return int(n);
}

void PolygonCollider2D::PushShape(PhysicsWorld& world, int id) const {
  // Flattened into buffers kept between calls: a territory's points are replaced often.
  static std::vector<Vec2> flat;
  // Both buffers are shared by all instances, so calls must not overlap.
  static std::vector<int> sizes;
  flat.clear();
  sizes.clear();
  const Vec2 o = offset();
  for (auto& path : _paths) {
    sizes.push_back(int(path.size()));
    for (Vec2 p : path) flat.push_back(p + o);
  }
  world.SetPolygon(id, flat, sizes);
}
