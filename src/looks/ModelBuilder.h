// ModelBuilder: puts low-poly solids together into a Model: boxes (optionally tapered at the
// top), prisms and cylinders along any axis, cones, low-poly spheres. Every solid takes a colour
// and whether it is paint (tinted with the owner's colour when drawn).
//
// Heights go towards -z (see Model.h). Positions and sizes are arena units; angles degrees.
// Faces that the game's tilted cameras can never see (turned towards the ground more steeply
// than the view's tilt) are left out: models turn only about the up axis.
#pragma once

#include <span>

#include "looks/Model.h"

class ModelBuilder {
public:
  // A colour slot of the model; paint slots are tinted by the renderer's "_Color".
  int Color(const ::Color& c, bool paint = false);

  // Box from `min` to `max` (z of min is its top: the more negative). `topInset` shrinks the
  // top face towards the middle on x and y (a cabin or a rock); `topShiftY` slides it forwards.
  void Box(Vec3 min, Vec3 max, int color, Vec2 topInset = {0, 0}, float topShiftY = 0);
  // Upright prism of a regular polygon: `sides` corners of radius `radius` round `centre`
  // (z of centre is the base), `height` upwards; `topScale` narrows the top.
  void Prism(Vec3 centre, float radius, float height, int sides, int color, float topScale = 1, float turnDegrees = 0);
  void Cone(Vec3 centre, float radius, float height, int sides, int color, float turnDegrees = 0);
  // Cylinder lying along x (a wheel): axis through `centre`, `width` across; the hub shows on
  // the side away from the model's middle.
  void Wheel(Vec3 centre, float radius, float width, int sides, int tyre, int rim);
  // Disc standing on edge along x (a coin face towards -y and +y), `thickness` along y.
  void Disc(Vec3 centre, float radius, float thickness, int sides, int face, int rim);
  // Icosahedron (subdivided once when `smooth`) squashed by `scale` per axis.
  void Blob(Vec3 centre, Vec3 scale, int color, bool smooth = false);
  // One flat convex polygon (corners in order); lit on the side away from `inside`, a point
  // within the solid it bounds.
  void Face(std::span<const Vec3> corners, int color, Vec3 inside);

  Model Build();  // the model so far, with its bounds; the builder starts empty again

private:
  uint16_t ShadeIndex(int color, Vec3 normal);
  Model _m;
};
