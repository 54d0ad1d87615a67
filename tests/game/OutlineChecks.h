// OutlineChecks: plain even-odd inside test and distance to an outline, written apart from the
// game's own so the map tests do not check the game with itself.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Math.h"

namespace OutlineChecks {
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

inline bool Inside(const std::vector<Vec2>& poly, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  return in;
}

inline float DistanceToOutline(const std::vector<Vec2>& poly, Vec2 p) {
  float best = 1e30f;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[j], e = poly[i] - a;
    const float t = std::clamp(glm::dot(p - a, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
    best = std::min(best, glm::length(p - (a + e * t)));
  }
  return best;
}
}  // namespace OutlineChecks
