// UIRect: an axis-aligned rectangle of the UI, in canvas units (pixels of the 1080 x 1920
// reference canvas) unless a name says otherwise, y up.
#pragma once

#include "platform/core/Math.h"

struct UIRect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Overlaps(const UIRect& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
  UIRect Intersect(const UIRect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
  // The point at fractions (0..1 each) of the rectangle from its lower left corner.
  Vec2 At(Vec2 fraction) const { return min + size() * fraction; }

  friend bool operator==(const UIRect&, const UIRect&) = default;
};
