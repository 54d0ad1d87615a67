// RenderView: what a dynamic renderer needs to know about the camera it is drawn for. Sees()
// lets a renderer skip writing geometry that lies wholly outside the view.
#pragma once

#include <cmath>

#include "platform/core/Math.h"

struct RenderView {
  Vec3 position{0, 0, 0};  // camera, world
  Vec3 right{1, 0, 0};     // unit axes of the camera, world
  Vec3 up{0, 1, 0};
  Vec3 forward{0, 0, 1};   // viewing direction
  float unitsPerPixel = 0.01f;  // world units one target pixel spans
  Vec2 halfExtents{1e9f, 1e9f};  // half the view's width and height, world units (orthographic)

  // Whether a sphere (world centre, radius) reaches into the view across the screen; depth is
  // not tested (the clip range is far wider than any scene).
  bool Sees(const Vec3& centre, float radius) const {
    const Vec3 d = centre - position;
    return std::abs(glm::dot(d, right)) <= halfExtents.x + radius && std::abs(glm::dot(d, up)) <= halfExtents.y + radius;
  }
};
