/*
 * Builds world-space geometry and answers containment, overlap, ray and sweep queries on it. The
 * setters start from SetEmpty, so one object can be refilled with another kind, and those for
 * polygons and chains finish in FinishEdges, which decides whether the edges are binned. Queries
 * reach the edges through two visitor templates that hide that choice. Overlap sorts its pair by
 * kind, so one routine serves both argument orders.
 */
#include "platform/physics/Shape.h"

#include <algorithm>

using namespace PhysicsMath;

namespace {
inline Vec2 SafeNormal(Vec2 v, Vec2 fallback) {
  const float len2 = LengthSq(v);
  return len2 > 0 ? v / std::sqrt(len2) : fallback;
}
// A cast of zero length has no direction, so its normal is (0, 0) rather than a unit vector.
inline Vec2 AgainstCast(Vec2 d) { return SafeNormal(-d, Vec2(0, 0)); }
}  // namespace

// Without bins every edge is passed on, however far from the box, so visit must make the exact
// test itself. Returning true ends the walk and becomes the result.
template <class F> bool Shape::VisitEdgesNear(const Aabb& box, F&& visit) const {
  if (!_bins.empty()) return _bins.VisitBox(box, [&](int i) { return visit(_edges[size_t(i)]); });
  for (const Segment& e : _edges)
    if (visit(e)) return true;
  return false;
}

template <class F> bool Shape::VisitEdgesAlong(Vec2 a, Vec2 b, float r, F&& visit) const {
  if (!_bins.empty()) return _bins.VisitSegment(a, b, r, [&](int i) { return visit(_edges[size_t(i)]); });
  for (const Segment& e : _edges)
    if (visit(e)) return true;
  return false;
}

void Shape::SetEmpty() {
  _kind = ShapeKind::Empty;
  _bounds = Aabb{};
  _edges.clear();
  _pathStarts.clear();
  _bins.Clear();
}

void Shape::SetCircle(Vec2 center, float radius) {
  SetEmpty();
  _kind = ShapeKind::Circle;
  _center = center;
  _radius = std::max(radius, 0.0f);
  _bounds = Aabb::Around(center, Vec2(_radius));
}

void Shape::SetPolygon(std::span<const Vec2> points, std::span<const int> pathSizes, const Affine2& xf) {
  SetEmpty();
  // SetEmpty leaves the radius of an earlier circle or chain in place, and OverlapsDisc and Sweep
  // add _radius for polygons too.
  _radius = 0;
  size_t at = 0;
  for (int size : pathSizes) {
    const size_t n = size_t(std::max(size, 0));
    // Sizes that claim more points than were given end the loop; paths read before that are kept.
    if (at + n > points.size()) break;
    if (n >= 3) {
      const Vec2 first = xf.Apply(points[at]);
      _pathStarts.push_back(first);
      Vec2 prev = first;
      for (size_t i = 1; i < n; ++i) {
        const Vec2 p = xf.Apply(points[at + i]);
        _edges.push_back({prev, p});
        _bounds.Add(p);
        prev = p;
      }
      // The closing edge gives a path of n points n edges.
      _edges.push_back({prev, first});
      _bounds.Add(first);
    }
    // Advances past short paths too: with sizes 4, 2, 3 the second adds no edges and the third
    // still starts at point 6.
    at += n;
  }
  if (_edges.empty()) return;
  _kind = ShapeKind::Polygon;
  FinishEdges(true);
}

void Shape::SetChain(std::span<const Vec2> points, float radius, const Affine2& xf) {
  SetEmpty();
  if (points.empty()) return;
  _kind = ShapeKind::Chain;
  _radius = std::max(radius, 0.0f);
  Vec2 prev = xf.Apply(points[0]);
  _bounds.Add(prev);
  // A zero-length edge lets the segment distance tests treat a lone point as a disc.
  if (points.size() == 1) _edges.push_back({prev, prev});
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec2 p = xf.Apply(points[i]);
    _edges.push_back({prev, p});
    _bounds.Add(p);
    prev = p;
  }
  // Must precede FinishEdges, which passes the widened bounds to the bins.
  _bounds = _bounds.Inflated(_radius);
  FinishEdges(false);
}

void Shape::FinishEdges(bool area) {
  if (_edges.size() >= kBinnedEdges)
    _bins.Build(_bounds, _edges, _radius, area);
  else
    _bins.Clear();
}

bool Shape::ContainsPoint(Vec2 p) const {
  switch (_kind) {
    case ShapeKind::Empty: return false;
    case ShapeKind::Circle: return LengthSq(p - _center) <= _radius * _radius;
    case ShapeKind::Chain:
      return VisitEdgesNear(Aabb::Around(p, Vec2(_radius)),
                            [&](const Segment& e) { return PointSegmentDistanceSq(p, e.a, e.b) <= _radius * _radius; });
    case ShapeKind::Polygon: break;
  }
  if (!_bounds.Contains(p)) return false;
  if (!_bins.empty()) return _bins.Contains(p, _edges);
  // An edge counts only if exactly one end is above p, so horizontal edges never reach the
  // division and a vertex level with p is not counted twice. For a square from 0 to 4 and p = (1,
  // 2), only the edge at x = 4 lies to the right: one toggle, inside.
  bool inside = false;  // even-odd along a ray towards +x
  for (const Segment& e : _edges)
    if ((e.a.y > p.y) != (e.b.y > p.y) && p.x < e.a.x + (p.y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y))
      inside = !inside;
  return inside;
}

bool Shape::OverlapsDisc(Vec2 c, float r) const {
  switch (_kind) {
    case ShapeKind::Empty: return false;
    case ShapeKind::Circle: return Near(LengthSq(c - _center), r + _radius);
    case ShapeKind::Polygon:
      // A disc deep inside the area may reach no edge, so its centre is tested first. The edge
      // test below then serves polygons as well, with _radius 0.
      if (ContainsPoint(c)) return true;
      [[fallthrough]];
    case ShapeKind::Chain: {
      const float reach = r + _radius;
      // The bounds already include _radius, so only r is added here.
      if (!_bounds.Overlaps(Aabb::Around(c, Vec2(r)))) return false;
      return VisitEdgesNear(Aabb::Around(c, Vec2(reach)),
                            [&](const Segment& e) { return Near(PointSegmentDistanceSq(c, e.a, e.b), reach); });
    }
  }
  return false;
}

bool Shape::OverlapsAabb(const Aabb& box) const {
  if (!_bounds.Overlaps(box)) return false;
  switch (_kind) {
    case ShapeKind::Empty: return false;
    case ShapeKind::Circle: return Near(PointAabbDistanceSq(_center, box), _radius);
    case ShapeKind::Polygon:
      if (ContainsPoint(box.Center())) return true;
      return VisitEdgesNear(box, [&](const Segment& e) { return box.IntersectsSegment(e.a, e.b); });
    case ShapeKind::Chain:
      // The inflated box only selects candidates; the distance is measured to the original box.
      return VisitEdgesNear(box.Inflated(_radius),
                            [&](const Segment& e) { return Near(SegmentAabbDistanceSq(e.a, e.b, box), _radius); });
  }
  return false;
}

bool Shape::EdgesNearSegment(Vec2 a, Vec2 b, float reach) const {
  return VisitEdgesAlong(a, b, reach, [&](const Segment& e) { return Near(SegmentDistanceSq(a, b, e.a, e.b), reach); });
}

bool Shape::PolygonsOverlap(const Shape& a, const Shape& b) {
  // Walks the shape with fewer edges and searches the other, where bins help most.
  const Shape& small = a._edges.size() <= b._edges.size() ? a : b;
  const Shape& big = &small == &a ? b : a;
  // Boundaries that cross share area; otherwise each path lies wholly inside or outside the
  // other shape, and one vertex per path tells which.
  for (const Segment& e : small._edges)
    if (big.VisitEdgesAlong(e.a, e.b, 0, [&](const Segment& g) { return SegmentsIntersect(e.a, e.b, g.a, g.b); }))
      return true;
  // Both directions are needed, since either shape may enclose the other.
  for (Vec2 v : small._pathStarts)
    if (big.ContainsPoint(v)) return true;
  for (Vec2 v : big._pathStarts)
    if (small.ContainsPoint(v)) return true;
  return false;
}

bool Shape::PolygonChainOverlap(const Shape& polygon, const Shape& chain) {
  // A chain that meets no edge lies wholly inside or outside: its first point tells.
  if (polygon.ContainsPoint(chain._edges.front().a)) return true;
  const float reach = chain._radius;
  // Loops over the shorter list: a chain of 5 edges against a polygon of 5000 makes 5 searches,
  // not 5000.
  if (chain._edges.size() <= polygon._edges.size()) {
    for (const Segment& e : chain._edges)
      if (polygon.EdgesNearSegment(e.a, e.b, reach)) return true;
  } else {
    for (const Segment& e : polygon._edges)
      if (chain.EdgesNearSegment(e.a, e.b, reach)) return true;
  }
  return false;
}

bool Shape::ChainsOverlap(const Shape& a, const Shape& b) {
  const Shape& small = a._edges.size() <= b._edges.size() ? a : b;
  const Shape& big = &small == &a ? b : a;
  // Radii 0.5 and 0.3 overlap once the centre lines come within 0.8.
  const float reach = a._radius + b._radius;
  for (const Segment& e : small._edges)
    if (big.EdgesNearSegment(e.a, e.b, reach)) return true;
  return false;
}

bool Shape::Overlap(const Shape& a, const Shape& b) {
  if (a._kind == ShapeKind::Empty || b._kind == ShapeKind::Empty) return false;
  if (!a._bounds.Overlaps(b._bounds)) return false;
  // Relies on the order of the ShapeKind values; reordering them would send pairs to the wrong
  // routine.
  const Shape& lo = a._kind <= b._kind ? a : b;  // Circle < Polygon < Chain
  const Shape& hi = &lo == &a ? b : a;
  if (lo._kind == ShapeKind::Circle) return hi.OverlapsDisc(lo._center, lo._radius);
  if (lo._kind == ShapeKind::Polygon)
    return hi._kind == ShapeKind::Polygon ? PolygonsOverlap(lo, hi) : PolygonChainOverlap(lo, hi);
  return ChainsOverlap(lo, hi);
}

bool Shape::Raycast(Vec2 a, Vec2 b, ShapeHit& hit) const {
  const Vec2 d = b - a;
  if (_kind == ShapeKind::Empty) return false;
  if (ContainsPoint(a)) {  // a polygon's inside, or within a circle's or a chain's radius
    hit = {0, AgainstCast(d)};
    return true;
  }
  if (d == Vec2(0, 0) || !_bounds.IntersectsSegment(a, b)) return false;
  // Valid fractions end at 1, so 2 means that nothing has been hit yet.
  float best = 2;
  Vec2 normal{0, 0};
  if (_kind == ShapeKind::Circle) {
    float t;
    if (!RayCircle(a, d, _center, _radius, t)) return false;
    hit = {t, SafeNormal(a + d * t - _center, AgainstCast(d))};
    return true;
  }
  const float r = _kind == ShapeKind::Chain ? _radius : 0;
  // The visitor returns false even after a hit, because edges do not come sorted along the ray and
  // a later one may be nearer.
  VisitEdgesAlong(a, b, r, [&](const Segment& e) {
    float t;
    Vec2 n;
    const bool touched = r > 0 ? RayCapsule(a, d, e.a, e.b, r, t, n) : RaySegment(a, d, e.a, e.b, t);
    if (touched && t < best) {
      best = t;
      if (r > 0) {
        normal = n;
      } else {
        // Paths may wind either way, so the perpendicular is flipped to face the ray. Edge (0, 0)
        // to (4, 0) gives (0, 1): kept for a ray going down, turned to (0, -1) for one going up.
        const Vec2 n = SafeNormal(Vec2(e.a.y - e.b.y, e.b.x - e.a.x), AgainstCast(d));
        normal = glm::dot(n, d) > 0 ? -n : n;
      }
    }
    return false;
  });
  if (best > 1) return false;
  hit = {best, normal};
  return true;
}

// Shrinks the disc to a point and widens each edge by r + _radius instead, so the sweep becomes a
// ray against capsules.
bool Shape::Sweep(Vec2 p, Vec2 d, float r, ShapeHit& hit) const {
  if (_kind == ShapeKind::Empty) return false;
  const float reach = r + _radius;
  float best = 2;
  Vec2 normal{0, 0};
  auto consider = [&](Vec2 a, Vec2 b) {
    const Vec2 c = ClosestOnSegment(p, a, b);
    const Vec2 away = p - c;
    if (LengthSq(away) < reach * reach) {  // already touching: stop only what moves further in
      // With reach 0.5 and p 0.4 above a floor, d = (1, 0) gives a dot product of 0 and slides on,
      // while d = (0, -1) stops at fraction 0. Blocking both would leave a touching body stuck.
      if (glm::dot(d, away) < 0 || away == Vec2(0, 0)) {
        best = 0;
        normal = SafeNormal(away, AgainstCast(d));
      }
      return;
    }
    float t;
    Vec2 n;
    if (RayCapsule(p, d, a, b, reach, t, n) && t < best) {
      best = t;
      normal = n;
    }
  };
  if (_kind == ShapeKind::Circle) {
    // A circle is a capsule whose two ends coincide.
    consider(_center, _center);
  } else {
    VisitEdgesAlong(p, p + d, reach, [&](const Segment& e) {
      consider(e.a, e.b);
      // No hit can come before fraction 0, so the walk may end.
      return best == 0;
    });
  }
  if (best > 1) return false;
  hit = {best, normal};
  return true;
}

// Ignores the shape's own radius: distances run to the centre or the centre line. On failure
// nearest and along stay unwritten.
bool Shape::NearestSkeletonPoint(Vec2 p, float maxDistance, Vec2& nearest, Vec2& along) const {
  if (_kind == ShapeKind::Empty) return false;
  if (_kind == ShapeKind::Circle) {
    if (LengthSq(p - _center) > maxDistance * maxDistance) return false;
    nearest = _center;
    along = {0, 0};
    return true;
  }
  // Starting at the squared limit makes one comparison serve both the range check and the search;
  // a point exactly at maxDistance counts.
  float best = maxDistance * maxDistance;
  bool found = false;
  VisitEdgesNear(Aabb::Around(p, Vec2(maxDistance)), [&](const Segment& e) {
    const Vec2 c = ClosestOnSegment(p, e.a, e.b);
    const float d2 = LengthSq(p - c);
    if (d2 <= best) {
      best = d2;
      nearest = c;
      // Not normalised, and zero for a chain of one point.
      along = e.b - e.a;
      found = true;
    }
    return false;
  });
  return found;
}
