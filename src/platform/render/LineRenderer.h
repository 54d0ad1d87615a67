// LineRenderer: a line strip drawn as a ribbon (trails, burning lines). It faces the camera,
// or lies flat on the plane z = groundDepth whatever the points' z (a trail painted on the
// ground). Width and colour go from the start values at the first point to the end values at
// the last, by length along the strip; the colours are tinted by "_Color". Joints are mitred
// (capped at four times the width) so a trail keeps its width around turns. A strip wholly
// outside the view writes nothing.
#pragma once

#include <vector>

#include "platform/render/Renderer.h"

class LineRenderer : public Renderer {
public:
  enum class Facing : uint8_t { Camera, Ground };

  std::vector<Vec3> points;      // the strip, in order
  bool useWorldSpace = true;     // false: points are in the object's local space
  float startWidth = 1;          // arena units
  float endWidth = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();
  Facing facing = Facing::Camera;
  float groundDepth = 0;         // arena units: the ribbon's z when it lies on the ground
  // Colour bands along the strip, one every bandLength arena units from the first point, in
  // turn; they take the place of the start and end colours' hue (their alpha stays). Empty:
  // plain start-to-end colours.
  std::vector<Color> bands;
  float bandLength = 1;

  int positionCount() const { return int(points.size()); }
  void SetPositions(const std::vector<Vec3>& p) { points = p; }
  void SetPosition(int index, const Vec3& p);  // ignored outside the strip
  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(Color c) { startColor = endColor = c; }

  void AppendGeometry(const RenderView& view, const DrawItem& state, GeometrySink& sink) const override;

protected:
  const Material& defaultMaterial() const override;
  // Colour of point i, `along` arena units from the first of `total`; the default runs from
  // startColor to endColor, tinted by "_Color" (`tint`).
  virtual Color PointColor(size_t i, float along, float total, const Color& tint) const;

private:
  mutable std::vector<Vec3> _world;   // reused per frame: points in world space
  mutable std::vector<float> _along;  // reused per frame: length from the first point
};
