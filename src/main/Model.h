// Model: a small low-poly shape as flat arrays (vehicles, obstacles, coins, the crown), drawn
// by ModelRenderer. Built once by ModelBuilder and shared by every object that wears it.
//
// Axes: +y is forward (a vehicle's heading), +x its right, -z up off the arena plane (the camera
// looks at the plane from negative z). Units are arena units; a car is about 2 long.
//
// Faces are flat-shaded: each face has its own vertices, and vertices index a short table of
// normals so the renderer lights each distinct normal once per frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

struct ModelVertex {   // plain: walked once per drawn model per frame
  Vec3 position;
  uint16_t normal;     // index into Model::normals
  uint16_t color;      // index into Model::colors
};

struct Model {
  std::vector<ModelVertex> vertices;
  std::vector<uint16_t> indices;  // triangles
  std::vector<Vec3> normals;      // unit, model space
  std::vector<Color> colors;      // base colours of the parts
  std::vector<bool> paint;        // per colour: tinted by the renderer's "_Color" (the owner's)
  Vec3 boundsMin{0.0f}, boundsMax{0.0f};
};
