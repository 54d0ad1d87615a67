// Shape: one collider's geometry on the arena plane, in world coordinates, and the tests the
// physics needs of it. Three kinds:
// - Circle: a centre and a radius.
// - Polygon: the edges of one or more closed paths; the area is inside by the even-odd rule,
//   so simple, concave, self-touching and self-crossing outlines and rings (an outer path with
//   a hole path) all work. Paths of fewer than 3 points add nothing.
// - Chain: an open polyline widened by a radius (a capsule around every segment): trails,
//   walls. A single point is a disc.
// Outlines and chains of more than a few edges keep EdgeBins, so their tests cost about the
// same at 50 vertices as at 5 000.
//
// Overlap means the shapes share area: closer than the sum of their radii, or touching.
// Containing the other's centre is not needed and not enough.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/Aabb.h"
#include "platform/physics/Affine2.h"
#include "platform/physics/EdgeBins.h"
#include "platform/physics/PhysicsMath.h"

enum class ShapeKind : uint8_t { Empty, Circle, Polygon, Chain };

struct ShapeHit {
  float fraction = 0;  // along the cast, 0 at its start
  Vec2 normal{0, 0};   // unit, facing back along the cast
};

class Shape {
public:
  void SetEmpty();
  void SetCircle(Vec2 center, float radius);
  // Points of all paths one after another; pathSizes says how many belong to each path.
  void SetPolygon(std::span<const Vec2> points, std::span<const int> pathSizes, const Affine2& xf);
  void SetChain(std::span<const Vec2> points, float radius, const Affine2& xf);

  ShapeKind kind() const { return _kind; }
  const Aabb& bounds() const { return _bounds; }  // includes the radius
  Vec2 center() const { return _center; }         // circle
  float radius() const { return _radius; }        // circle, chain
  std::span<const Segment> edges() const { return _edges; }

  bool ContainsPoint(Vec2 p) const;               // polygon: inside; others: within the radius
  bool OverlapsDisc(Vec2 c, float r) const;
  bool OverlapsAabb(const Aabb& box) const;
  static bool Overlap(const Shape& a, const Shape& b);

  // The segment a-b against this shape: a start inside gives fraction 0 (normal against the
  // cast), otherwise the first crossing of the boundary.
  bool Raycast(Vec2 a, Vec2 b, ShapeHit& hit) const;
  // A disc of radius r moving by d from p: the first fraction at which it touches the shape,
  // or 0 when it already touches and moves further in.
  bool Sweep(Vec2 p, Vec2 d, float r, ShapeHit& hit) const;
  // The nearest point of the shape's skeleton (edges; a circle's centre) within maxDistance of
  // p; `along` is the direction of the edge it lies on (zero for a circle).
  bool NearestSkeletonPoint(Vec2 p, float maxDistance, Vec2& nearest, Vec2& along) const;

private:
  static constexpr size_t kBinnedEdges = 16;  // fewer edges are simply all tested

  template <class F> bool VisitEdgesNear(const Aabb& box, F&& visit) const;
  template <class F> bool VisitEdgesAlong(Vec2 a, Vec2 b, float r, F&& visit) const;
  bool EdgesNearSegment(Vec2 a, Vec2 b, float reach) const;  // any edge within reach of a-b
  static bool PolygonsOverlap(const Shape& a, const Shape& b);
  static bool PolygonChainOverlap(const Shape& polygon, const Shape& chain);
  static bool ChainsOverlap(const Shape& a, const Shape& b);
  void FinishEdges(bool area);

  ShapeKind _kind = ShapeKind::Empty;
  Aabb _bounds;
  Vec2 _center{0, 0};
  float _radius = 0;
  std::vector<Segment> _edges;
  std::vector<Vec2> _pathStarts;  // polygon: the first vertex of every path
  EdgeBins _bins;
};
