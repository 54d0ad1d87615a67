// PhysicsMath: the distance, crossing and sweep tests every shape test is built from. All
// lengths are arena units; a "fraction" is the position along a segment, 0 at its start and 1
// at its end.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/physics/Aabb.h"

struct Segment {
  Vec2 a, b;
};

namespace PhysicsMath {

inline float Cross(Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; }
inline float LengthSq(Vec2 v) { return v.x * v.x + v.y * v.y; }

inline Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 e = b - a;
  const float len2 = LengthSq(e);
  if (len2 <= 0) return a;
  const float t = std::clamp(glm::dot(p - a, e) / len2, 0.0f, 1.0f);
  return a + e * t;
}
inline float PointSegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) { return LengthSq(p - ClosestOnSegment(p, a, b)); }

// Whether the closed segments a-b and c-d share a point (touching and collinear overlap count).
inline bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float o1 = Cross(b - a, c - a), o2 = Cross(b - a, d - a);
  const float o3 = Cross(d - c, a - c), o4 = Cross(d - c, b - c);
  if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
  auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {  // r collinear with p-q: within its box?
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  return (o1 == 0 && onSegment(a, b, c)) || (o2 == 0 && onSegment(a, b, d)) || (o3 == 0 && onSegment(c, d, a)) ||
         (o4 == 0 && onSegment(c, d, b));
}

// Squared distance between two segments; exactly 0 when they meet.
inline float SegmentDistanceSq(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  if (SegmentsIntersect(a, b, c, d)) return 0;
  return std::min(std::min(PointSegmentDistanceSq(a, c, d), PointSegmentDistanceSq(b, c, d)),
                  std::min(PointSegmentDistanceSq(c, a, b), PointSegmentDistanceSq(d, a, b)));
}

inline float PointAabbDistanceSq(Vec2 p, const Aabb& box) {
  const Vec2 q = glm::clamp(p, box.min, box.max);
  return LengthSq(p - q);
}

// Squared distance between a segment and a box; exactly 0 when they meet. Between two convex
// sets that do not meet, the nearest pair has an end point or a box corner in it.
inline float SegmentAabbDistanceSq(Vec2 a, Vec2 b, const Aabb& box) {
  if (box.IntersectsSegment(a, b)) return 0;
  float best = std::min(PointAabbDistanceSq(a, box), PointAabbDistanceSq(b, box));
  const Vec2 corners[4] = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
  for (Vec2 c : corners) best = std::min(best, PointSegmentDistanceSq(c, a, b));
  return best;
}

// Within reach: closer than `radius`, or touching (which is how zero radii still meet).
inline bool Near(float distanceSq, float radius) { return distanceSq == 0 || distanceSq < radius * radius; }

// First fraction t in [0, 1] at which p + t*d crosses the segment a-b; false when it does not
// (or runs along it: the neighbouring edges report that crossing).
inline bool RaySegment(Vec2 p, Vec2 d, Vec2 a, Vec2 b, float& t) {
  const Vec2 e = b - a;
  const float denom = Cross(d, e);
  if (denom == 0) return false;
  const Vec2 ap = a - p;
  const float s = Cross(ap, e) / denom, u = Cross(ap, d) / denom;
  if (s < 0 || s > 1 || u < 0 || u > 1) return false;
  t = s;
  return true;
}

// First fraction t in [0, 1] at which p + t*d reaches the circle of radius r around c, for a
// ray that starts outside it.
inline bool RayCircle(Vec2 p, Vec2 d, Vec2 c, float r, float& t) {
  const Vec2 m = p - c;
  const float a = LengthSq(d), b = glm::dot(m, d), k = LengthSq(m) - r * r;
  if (a == 0 || k < 0) return false;
  const float disc = b * b - a * k;
  if (disc < 0 || b > 0) return false;  // misses, or moves away
  const float s = (-b - std::sqrt(disc)) / a;
  if (s < 0 || s > 1) return false;
  t = s;
  return true;
}

// First fraction t in [0, 1] at which p + t*d reaches the capsule of radius r around a-b, for
// a ray that starts outside it, and the capsule's outward normal there. The first touch of a
// convex set lies on its boundary, which the two end circles and the two side faces cover, so
// the least of those four hits is the entry.
inline bool RayCapsule(Vec2 p, Vec2 d, Vec2 a, Vec2 b, float r, float& t, Vec2& normal) {
  float best = 2, s;
  if (RayCircle(p, d, a, r, s) && s < best) {
    best = s;
    normal = r > 0 ? (p + d * s - a) / r : -glm::normalize(d);
  }
  if (RayCircle(p, d, b, r, s) && s < best) {
    best = s;
    normal = r > 0 ? (p + d * s - b) / r : -glm::normalize(d);
  }
  const Vec2 e = b - a;
  const float len2 = LengthSq(e);
  if (len2 > 0) {
    const Vec2 n = Vec2(-e.y, e.x) / std::sqrt(len2);
    const Vec2 off = n * r;
    if (RaySegment(p, d, a + off, b + off, s) && s < best) {
      best = s;
      normal = n;
    }
    if (RaySegment(p, d, a - off, b - off, s) && s < best) {
      best = s;
      normal = -n;
    }
  }
  if (best > 1) return false;
  t = best;
  return true;
}

}  // namespace PhysicsMath
