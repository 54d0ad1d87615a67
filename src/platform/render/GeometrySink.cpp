/*
 * Appends streamed vertices and indices to the draw list and groups them into Dynamic items, at
 * most one of them open at a time. Begin comes first: Vertex and Triangle write to the item at
 * _open without checking it.
 */
#include "platform/render/GeometrySink.h"

bool GeometrySink::Compatible(const DrawItem& a, const DrawItem& b) const {
  return a.shader == b.shader && a.blend == b.blend && a.texture == b.texture && a.drawOrder == b.drawOrder &&
         a.materialId == b.materialId;
}

void GeometrySink::Open(const DrawItem& state) {
  DrawItem item = state;
  item.kind = DrawItemKind::Dynamic;
  item.firstVertex = uint32_t(_list.vertices.size());
  item.firstIndex = uint32_t(_list.indices.size());
  item.vertexCount = item.indexCount = 0;
  _list.items.push_back(item);
  _open = long(_list.items.size()) - 1;
}

void GeometrySink::Begin(const DrawItem& state) {
  if (_open >= 0 && Compatible(_list.items[size_t(_open)], state)) return;
  Close();
  Open(state);
}

bool GeometrySink::Reserve(size_t n) {
  if (n > kMaxBatchVertices || _open < 0) return false;
  DrawItem& item = _list.items[size_t(_open)];
  if (item.vertexCount + n > kMaxBatchVertices) {
    // The state is copied because Close may pop this item and Open's push_back may move the array,
    // leaving the reference dangling. With 65,533 vertices written, Reserve(4) would pass 65,535,
    // so a new batch starts.
    const DrawItem state = item;
    Close();
    Open(state);
  }
  return true;
}

uint16_t GeometrySink::Vertex(const Vec3& p, uint32_t rgba, Vec2 uv) {
  DrawItem& item = _list.items[size_t(_open)];
  _list.vertices.push_back({p, rgba, uv});
  return uint16_t(item.vertexCount++);
}

void GeometrySink::Triangle(uint16_t a, uint16_t b, uint16_t c) {
  _list.indices.push_back(a);
  _list.indices.push_back(b);
  _list.indices.push_back(c);
  _list.items[size_t(_open)].indexCount += 3;
}

void GeometrySink::Close() {
  if (_open < 0) return;
  const DrawItem& item = _list.items[size_t(_open)];
  if (item.indexCount == 0) {
    // Rolls back vertices that no triangle used, to the count noted at Open.
    _list.vertices.resize(item.firstVertex);
    _list.items.pop_back();
  }
  _open = -1;
}
