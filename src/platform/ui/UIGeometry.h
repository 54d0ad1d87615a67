// UIGeometry: where graphics write their triangles while a canvas is drawn. A graphic gives
// convex polygons in its own local space; this maps them to the canvas, clips them to the
// masks above it (RectMask, the scroll lists' viewports), and writes them to the render
// system's batch in screen pixels. Consecutive graphics with the same texture share a batch.
//
// Untextured graphics (plain panels, bars) sample the white patch of a texture that has one
// (Texture::whiteTexel): the one in use when it has a patch, else the solid texture (the UI
// gives the default font's atlas). Panels and labels in turn then share one batch, and a
// graphic drawn fully transparent writes nothing, so it breaks no batch either.
//
// Texture coordinates are those of the texture (v down, as image rows run).
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/ui/UIRect.h"

class GeometrySink;
class Texture;

struct UIVertex {
  Vec2 position;  // local canvas units
  Vec2 uv;
  Color color;
};

class UIGeometry {
public:
  // `pixelsPerUnit`: the canvas's scale factor; without a sink it only counts (tests, hit
  // tests that need no drawing).
  UIGeometry(GeometrySink* sink, const DrawItem& state, float pixelsPerUnit);

  void SetTransform(const glm::mat3& localToCanvas) { _toCanvas = localToCanvas; }
  void SetClip(const UIRect* canvasClip);  // none: unclipped
  void SetTexture(const Texture* texture);  // none (or Texture::White): untextured
  // Where untextured graphics sample when the texture in use has no white patch; none, or one
  // without a patch: Texture::White.
  void SetSolidTexture(const Texture* texture);

  void Polygon(const UIVertex* vertices, size_t count);  // convex, any winding
  // A rectangle; uv00 is the texture coordinate of its lower left corner, uv11 of its upper right.
  void Quad(const UIRect& local, Vec2 uv00, Vec2 uv11, Color color);

  size_t trianglesWritten() const { return _triangles; }

private:
  GeometrySink* _sink;
  DrawItem _state;
  float _pixelsPerUnit;
  glm::mat3 _toCanvas{1};
  const Texture* _solidTexture;
  bool _solid = true;  // untextured: every vertex samples _solidUv
  Vec2 _solidUv{0.5f, 0.5f};
  bool _clipped = false;
  UIRect _clip;
  size_t _triangles = 0;
  std::vector<UIVertex> _a, _b;  // clipping buffers, reused
};
