// GeometrySink: where dynamic renderers (lines, particles, text, sprites) write their triangles
// for one view. Consecutive renderers with the same drawing state share one batch, that is one
// draw call, until a batch reaches the 65 535 vertices a 16-bit index can address.
//
// A renderer calls Reserve(n) before writing n vertices that its indices tie together, then
// Vertex/Triangle/Quad; indices are relative to the batch, as Vertex returns them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/render/DrawList.h"

class GeometrySink {
public:
  static constexpr size_t kMaxBatchVertices = 65535;

  explicit GeometrySink(DrawList& list) : _list(list) {}

  void Begin(const DrawItem& state);  // continues the open batch when its state matches
  bool Reserve(size_t vertexCount);   // false (nothing reserved) above kMaxBatchVertices
  uint16_t Vertex(const Vec3& position, uint32_t rgba, Vec2 uv = {0, 0});
  void Triangle(uint16_t a, uint16_t b, uint16_t c);
  void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {  // a b c d around the quad
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  void Close();  // the next Begin opens a new batch; an empty batch is dropped

private:
  bool Compatible(const DrawItem& a, const DrawItem& b) const;
  void Open(const DrawItem& state);

  DrawList& _list;
  long _open = -1;  // index of the open batch in _list.items
};
