// Model: a small low-poly shape as flat arrays (vehicles, obstacles, coins, the crown), drawn
// by ModelRenderer. Built once by ModelBuilder and shared by every object that wears it.
//
// Axes: +y is forward (a vehicle's heading), +x its right, -z up off the arena plane (the camera
// looks at the plane from negative z). Units are arena units; a car is about 2 long.
//
// Faces are flat-shaded: each face has its own vertices. A vertex names its shade, one of the
// model's few (colour, normal) pairs, so the renderer lights and packs each pair once per frame
// instead of once per vertex.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

struct ModelVertex {   // plain: walked once per drawn model per frame
  Vec3 position;
  uint16_t shade;      // index into Model::shades
};

struct ModelShade {
  uint16_t color;      // index into Model::colors
  uint16_t normal;     // index into Model::normals
};

struct Model {
  std::vector<ModelVertex> vertices;
  std::vector<ModelShade> shades;
  std::vector<uint16_t> indices;  // triangles
  std::vector<Vec3> normals;      // unit, model space
  std::vector<Color> colors;      // base colours of the parts
  std::vector<bool> paint;        // per colour: tinted by the renderer's "_Color" (the owner's)
  Vec3 boundsMin{0.0f}, boundsMax{0.0f};
};
