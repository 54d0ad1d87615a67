// RenderView: what a dynamic renderer needs to know about the camera it is drawn for.
#pragma once

#include "platform/core/Math.h"

struct RenderView {
  Vec3 position{0, 0, 0};  // camera, world
  Vec3 right{1, 0, 0};     // unit axes of the camera, world
  Vec3 up{0, 1, 0};
  Vec3 forward{0, 0, 1};   // viewing direction
  float unitsPerPixel = 0.01f;  // world units one target pixel spans
};
