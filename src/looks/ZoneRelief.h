// ZoneRelief: the thickness of a territory. Drawn on a child of the zone, it lays a darker
// wall band along the outline's edges that face the camera (those whose outward normal points
// to -y), as if the territory were a slab standing on the ground; where another territory lies
// in front, that one's top (drawn later) covers the band, as it would a real wall.
//
// The wall is a darker shade of the territory's own colour, lit by the vehicles' light, so
// each territory has its own side whatever shadow colour its owner's car gives it.
//
// A dying zone sinks behind the plane (z 0 to 1) where the ground hides its own mesh at once;
// here its top is drawn on the plane instead, sliding down by the wall's height while the
// wall shrinks, in the colour its death fade has reached: the slab sinks into the ground.
//
// All relief renderers share one material and draw order, so every territory's thickness costs
// one draw call together. The band is rebuilt only when the outline changes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Renderer.h"

class GameObject;
class Scene;
class Transform;
class Zone;

class ZoneRelief : public Renderer {
public:
  static constexpr int kDrawOrder = 3001;  // over the ground (2000), under territories (3002)
  static constexpr float kSinkDepth = 1.0f;  // how far a dying zone sinks, arena units of z

  ZoneRelief() { drawOrder = kDrawOrder; }

  float wallHeight = 0.45f;  // arena units on the plane: the band's height below an edge
  static Color SideColor(const Zone& zone);  // a darker shade of the territory's own colour

  void Awake() override;
  void AppendGeometry(const RenderView& view, const DrawItem& state, GeometrySink& sink) const override;

protected:
  const Material& defaultMaterial() const override;

private:
  struct WallPoint {  // plain: one per outline point of a run of visible edges
    Vec2 at;
    float light;      // shading of the wall there, 0..1
    bool runStart;
  };
  void Rebuild(const std::vector<Vec2>& outline) const;

  Zone* _zone = nullptr;
  mutable std::vector<WallPoint> _wall;
  mutable Vec2 _min{0, 0}, _max{0, 0};  // bounds of the outline
  mutable uint32_t _builtRevision = UINT32_MAX;
};

GameObject* MakeZoneRelief(Scene& scene, Transform& zone);  // the "Relief" child of a zone template
