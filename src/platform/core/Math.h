// Math: the vector, quaternion and colour types every module shares.
//
// Positions are in arena units on the plane z = 0 (larger z lies behind the plane). Angles
// in the scene API are degrees unless a name says radians.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Trig.h"

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

// Linear RGBA in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  friend bool operator==(const Color&, const Color&) = default;
};

inline Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Rotation of `degrees` about the z axis (the arena's up axis seen from the camera).
inline Quat RotationZ(float degrees) {
  const float half = glm::radians(degrees) * 0.5f;
  return Quat(Trig::Cos(half), 0, 0, Trig::Sin(half));
}
