// UIGeometry: where graphics write their triangles while a canvas is drawn. A graphic gives
// convex polygons in its own local space; this maps them to the canvas, clips them to the
// masks above it (RectMask, the scroll lists' viewports), and writes them to the render
// system's batch in screen pixels. Consecutive graphics with the same texture share a batch.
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
  void SetTexture(const Texture* texture);  // none: white

  void Polygon(const UIVertex* vertices, size_t count);  // convex, any winding
  // A rectangle; uv00 is the texture coordinate of its lower left corner, uv11 of its upper right.
  void Quad(const UIRect& local, Vec2 uv00, Vec2 uv11, Color color);

  size_t trianglesWritten() const { return _triangles; }

private:
  GeometrySink* _sink;
  DrawItem _state;
  float _pixelsPerUnit;
  glm::mat3 _toCanvas{1};
  bool _clipped = false;
  UIRect _clip;
  size_t _triangles = 0;
  std::vector<UIVertex> _a, _b;  // clipping buffers, reused
};
