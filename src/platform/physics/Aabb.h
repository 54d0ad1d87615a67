// Aabb: an axis-aligned box on the arena plane, in arena units. Empty until a point is added.
#pragma once

#include <algorithm>
#include <limits>

#include "platform/core/Math.h"

// Keeps two corners and answers overlap, containment and segment tests from plain comparisons. The
// starting corners are inverted, so the first Add sets both to its point, and a union with an
// empty box leaves the other box as it was. Tests include the border: boxes that merely touch
// overlap.
struct Aabb {
  Vec2 min{std::numeric_limits<float>::max()};
  Vec2 max{-std::numeric_limits<float>::max()};

  static Aabb Of(Vec2 a, Vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }
  static Aabb Around(Vec2 center, Vec2 halfExtents) { return {center - halfExtents, center + halfExtents}; }

  bool IsEmpty() const { return min.x > max.x || min.y > max.y; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  Vec2 Size() const { return max - min; }
  float Perimeter() const { return 2 * ((max.x - min.x) + (max.y - min.y)); }

  void Add(Vec2 p) { min = glm::min(min, p); max = glm::max(max, p); }
  void Add(const Aabb& o) { min = glm::min(min, o.min); max = glm::max(max, o.max); }
  Aabb Inflated(float r) const { return {min - Vec2(r), max + Vec2(r)}; }
  static Aabb Union(const Aabb& a, const Aabb& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  bool Contains(const Aabb& o) const {
    return min.x <= o.min.x && min.y <= o.min.y && o.max.x <= max.x && o.max.y <= max.y;
  }
  bool Contains(Vec2 p) const { return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y; }

  // Whether the segment a-b meets the box (slab test); a box that holds a counts.
  bool IntersectsSegment(Vec2 a, Vec2 b) const {
    // The part of the segment still inside both slabs, as fractions from a to b. For a box from 0
    // to 2 on both axes, a=(-1,1) and b=(3,1) give 0.25 to 0.75 on x.
    float t0 = 0, t1 = 1;
    const Vec2 d = b - a;
    for (int k = 0; k < 2; ++k) {
      if (d[k] == 0) {
        // Parallel to this slab: dividing by d would fail, so a's coordinate alone decides.
        if (a[k] < min[k] || a[k] > max[k]) return false;
        continue;
      }
      const float inv = 1.0f / d[k];
      float tn = (min[k] - a[k]) * inv, tf = (max[k] - a[k]) * inv;
      if (tn > tf) std::swap(tn, tf);
      t0 = std::max(t0, tn);
      t1 = std::min(t1, tf);
      if (t0 > t1) return false;
    }
    return true;
  }
};
