// Shapes shared by the geometry tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Math.h"

namespace TestShapes {
inline std::vector<Vec2> Reversed(std::vector<Vec2> v) {
  std::reverse(v.begin(), v.end());
  return v;
}

// Counter-clockwise circle of n vertices.
inline std::vector<Vec2> Circle(Vec2 c, float r, int n) {
  std::vector<Vec2> v;
  for (int k = 0; k < n; ++k) {
    const float a = 2.0f * float(M_PI) * float(k) / float(n);
    v.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
  }
  return v;
}

// Counter-clockwise square [x0, x0 + size]² with a vertex every `step` along its sides,
// starting at its bottom-left corner.
inline std::vector<Vec2> Square(Vec2 corner, float size, float step) {
  std::vector<Vec2> v;
  const int per = int(std::lround(size / step));
  const Vec2 dirs[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  Vec2 p = corner;
  for (const Vec2& d : dirs)
    for (int k = 0; k < per; ++k) {
      v.push_back(p);
      p += d * step;
    }
  return v;
}

inline std::vector<Vec2> Rotated(std::vector<Vec2> v, size_t first) {
  std::rotate(v.begin(), v.begin() + long(first % v.size()), v.end());
  return v;
}

// Counter-clockwise star: n spikes between radii r0 and r1, deeply concave.
inline std::vector<Vec2> Star(int spikes, float r0, float r1) {
  std::vector<Vec2> v;
  for (int k = 0; k < 2 * spikes; ++k) {
    const float a = float(M_PI) * float(k) / float(spikes);
    const float r = k % 2 ? r0 : r1;
    v.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return v;
}

// Counter-clockwise comb: `teeth` teeth of width 1 and height h, one unit apart, standing on
// a base of height 1: a reflex corner at the foot of every tooth.
inline std::vector<Vec2> Comb(int teeth, float h) {
  std::vector<Vec2> v = {{0, 0}, {float(2 * teeth - 1), 0}};
  for (int k = teeth - 1; k >= 0; --k) {
    v.emplace_back(float(2 * k + 1), h);
    v.emplace_back(float(2 * k), h);
    if (k > 0) {
      v.emplace_back(float(2 * k), 1.0f);
      v.emplace_back(float(2 * k - 1), 1.0f);
    }
  }
  return v;
}

// Counter-clockwise double spiral: a long corridor winding `turns` times, so most ears are
// blocked by far parts of the outline.
inline std::vector<Vec2> Spiral(int pointsPerTurn, float turns) {
  std::vector<Vec2> out, back;
  const int n = int(float(pointsPerTurn) * turns);
  for (int k = 0; k <= n; ++k) {
    const float a = 2.0f * float(M_PI) * float(k) / float(pointsPerTurn);
    const float r = 2.0f + a;
    out.emplace_back(r * std::cos(a), r * std::sin(a));
    back.emplace_back((r + 2.5f) * std::cos(a), (r + 2.5f) * std::sin(a));
  }
  std::reverse(back.begin(), back.end());
  out.insert(out.end(), back.begin(), back.end());
  return Reversed(out);
}
}  // namespace TestShapes
