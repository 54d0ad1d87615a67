// Affine2: a 2D affine map (images of the local axes, then of the local origin). It is how a
// collider's local points reach the arena plane: the scene transform with z dropped, or a
// body's pose (position and angle, no scale).
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Trig.h"

struct Affine2 {
  Vec2 x{1, 0};       // image of local +x
  Vec2 y{0, 1};       // image of local +y
  Vec2 origin{0, 0};  // image of the local origin

  Vec2 Apply(Vec2 p) const { return x * p.x + y * p.y + origin; }
  Vec2 ApplyVector(Vec2 v) const { return x * v.x + y * v.y; }
  float MaxScale() const { return std::max(glm::length(x), glm::length(y)); }  // radii scale by this

  Affine2 operator*(const Affine2& o) const { return {ApplyVector(o.x), ApplyVector(o.y), Apply(o.origin)}; }
  Affine2 Inverse() const {
    const float det = x.x * y.y - x.y * y.x;
    if (det == 0) return {};  // a flattened transform: keep points where they are rather than NaN
    const float inv = 1.0f / det;
    const Vec2 ix{y.y * inv, -x.y * inv}, iy{-y.x * inv, x.x * inv};
    return {ix, iy, -(ix * origin.x + iy * origin.y)};
  }
  bool NearlyEquals(const Affine2& o, float eps) const {
    auto close = [eps](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps; };
    return close(x, o.x) && close(y, o.y) && close(origin, o.origin);
  }

  static Affine2 Pose(Vec2 position, float radians) {  // a body's frame
    const float c = Trig::Cos(radians), s = Trig::Sin(radians);
    return {{c, s}, {-s, c}, position};
  }
  static Affine2 FromMatrix(const glm::mat4& m) {  // a scene transform seen on the plane z = 0
    return {{m[0][0], m[0][1]}, {m[1][0], m[1][1]}, {m[3][0], m[3][1]}};
  }
  friend bool operator==(const Affine2&, const Affine2&) = default;
};
