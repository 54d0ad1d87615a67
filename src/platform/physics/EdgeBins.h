// EdgeBins: a uniform grid of cells over one shape's box, each cell listing the edges that
// pass within `radius` of it, so that a point, circle or short segment test looks at a few
// edges whatever the vertex count. For an outline (an area) every cell also keeps a reference
// point and whether it is inside (even-odd), which turns an inside test into a walk from that
// point across the edges of one cell.
//
// - Build is O(edges + cells) with a counting pass and a fill pass into flat arrays that are
//   reused, so replacing a territory's thousands of points or a trail's every frame allocates
//   nothing once the buffers have grown.
// - Edges are indices into the span given to Build; the caller keeps that span alive and
//   unchanged until the next Build.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/physics/Aabb.h"
#include "platform/physics/PhysicsMath.h"

class EdgeBins {
public:
  // `area`: the edges close one or more outlines, and Contains is wanted.
  void Build(const Aabb& bounds, std::span<const Segment> edges, float radius, bool area);
  void Clear();
  bool empty() const { return _cols == 0; }

  bool Contains(Vec2 p, std::span<const Segment> edges) const;  // even-odd inside; needs area

  // visit(edgeIndex) for every edge listed in a cell that the box touches; an edge in several
  // such cells is visited once per cell. visit returns true to stop early; the call returns
  // whether it was stopped.
  template <class F> bool VisitBox(const Aabb& box, F&& visit) const {
    if (_cols == 0 || !box.Overlaps(_bounds)) return false;
    const int c0 = Col(box.min.x), c1 = Col(box.max.x), r0 = Row(box.min.y), r1 = Row(box.max.y);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        if (VisitCell(r * _cols + c, visit)) return true;
    return false;
  }
  // Same for the cells that the segment a-b, widened by r, passes through.
  template <class F> bool VisitSegment(Vec2 a, Vec2 b, float r, F&& visit) const {
    if (_cols == 0) return false;
    bool stopped = false;
    CoverSegment(a, b, r, [&](int cell) { return stopped = VisitCell(cell, visit); });
    return stopped;
  }

  int cellCount() const { return _cols * _rows; }

private:
  template <class F> bool VisitCell(int cell, F& visit) const {
    for (uint32_t k = _start[size_t(cell)], end = _start[size_t(cell) + 1]; k < end; ++k)
      if (visit(int(_items[k]))) return true;
    return false;
  }
  // Clamped cell coordinates. Not std::floor: without SSE4.1 that is a library call, and
  // these run for every cell a build or a query touches.
  static int ClampedCell(float v, int count) {
    if (!(v > 0)) return 0;  // also NaN
    return int(std::min(v, float(count - 1)));
  }
  int Col(float x) const { return ClampedCell((x - _origin.x) * _inv, _cols); }
  int Row(float y) const { return ClampedCell((y - _origin.y) * _inv, _rows); }
  float RowLine(int row) const { return _origin.y + (float(row) + kRefY) * _cell; }

  // visit(cell) for every cell that the segment widened by r may touch, row by row: within a
  // row the segment's part whose y reaches the row, widened by r, gives a run of columns.
  template <class F> void CoverSegment(Vec2 a, Vec2 b, float r, F&& visit) const {
    const float ylo = std::min(a.y, b.y) - r, yhi = std::max(a.y, b.y) + r;
    if (yhi < _bounds.min.y || ylo > _bounds.max.y) return;
    if (std::max(a.x, b.x) + r < _bounds.min.x || std::min(a.x, b.x) - r > _bounds.max.x) return;
    const int r0 = Row(ylo), r1 = Row(yhi);
    if (std::abs(b.x - a.x) <= _cell && std::abs(b.y - a.y) <= _cell) {
      // Short (trail and territory edges are): its widened box is as good as exact.
      const int c0 = Col(std::min(a.x, b.x) - r), c1 = Col(std::max(a.x, b.x) + r);
      for (int row = r0; row <= r1; ++row)
        for (int c = c0; c <= c1; ++c)
          if (visit(row * _cols + c)) return;
      return;
    }
    const float dy = b.y - a.y;
    for (int row = r0; row <= r1; ++row) {
      float xa, xb;
      if (r0 == r1 || dy == 0) {
        xa = std::min(a.x, b.x);
        xb = std::max(a.x, b.x);
      } else {
        const float y0 = _origin.y + float(row) * _cell - r, y1 = y0 + _cell + 2 * r;
        float t0 = (y0 - a.y) / dy, t1 = (y1 - a.y) / dy;
        if (t0 > t1) std::swap(t0, t1);
        t0 = std::clamp(t0, 0.0f, 1.0f);
        t1 = std::clamp(t1, 0.0f, 1.0f);
        xa = a.x + (b.x - a.x) * t0;
        xb = a.x + (b.x - a.x) * t1;
        if (xa > xb) std::swap(xa, xb);
      }
      const int c0 = Col(xa - r), c1 = Col(xb + r);
      for (int c = c0; c <= c1; ++c)
        if (visit(row * _cols + c)) return;
    }
  }

  // Reference points sit off the cell centre so that outlines drawn on round coordinates do
  // not run through them.
  static constexpr float kRefX = 0.5123f, kRefY = 0.5187f;

  Aabb _bounds;  // the grid's extent: the shape's box, padded
  Vec2 _origin{0, 0};
  float _cell = 1, _inv = 1;
  int _cols = 0, _rows = 0;
  std::vector<uint32_t> _start;  // per cell, first index into _items; one extra at the end
  std::vector<uint32_t> _items;  // edge indices, cell after cell
  std::vector<float> _refX;      // per cell, x of its reference point (y is its row's line)
  std::vector<uint8_t> _inside;  // per cell, 1 when the reference point is inside
  std::vector<std::pair<uint32_t, uint32_t>> _pairs;  // scratch: (cell, edge)
  std::vector<uint32_t> _rowStart;
  std::vector<float> _rowCross;  // scratch: where edges cross each row's line
};
