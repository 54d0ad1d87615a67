#include "platform/physics/EdgeBins.h"

#include <algorithm>

using namespace PhysicsMath;

namespace {
constexpr int kMaxSide = 2048;

// Whether the walk from ref to p crosses edge a-b. Points on the line ref-p count as lying on
// its right, which is what keeps a walk through a vertex from counting the vertex twice.
inline bool WalkCrosses(Vec2 ref, Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = p - ref;
  const bool sa = Cross(d, a - ref) > 0, sb = Cross(d, b - ref) > 0;
  if (sa == sb) return false;
  const Vec2 e = b - a;
  return (Cross(e, ref - a) > 0) != (Cross(e, p - a) > 0);
}
}  // namespace

void EdgeBins::Clear() {
  _cols = _rows = 0;
  _bounds = Aabb{};
}

void EdgeBins::Build(const Aabb& bounds, std::span<const Segment> edges, float radius, bool area) {
  if (edges.empty() || bounds.IsEmpty()) {
    Clear();
    return;
  }
  // About one cell per edge: a cell then holds a few edges of an outline of any size.
  const Vec2 size = bounds.Size();
  const float pad = 1e-3f * std::max(size.x, size.y) + 1e-4f;
  _bounds = bounds.Inflated(pad);
  const float w = _bounds.Size().x, h = _bounds.Size().y;
  const float target = float(std::min<size_t>(edges.size(), size_t(kMaxSide) * kMaxSide));
  _cell = std::max({std::sqrt(w * h / target), std::max(w, h) / float(kMaxSide), 1e-4f});
  _inv = 1.0f / _cell;
  _cols = std::clamp(int(std::ceil(w * _inv)), 1, kMaxSide);
  _rows = std::clamp(int(std::ceil(h * _inv)), 1, kMaxSide);
  _origin = _bounds.min;
  const size_t cells = size_t(_cols) * size_t(_rows);

  // Widen a little so that an edge through a cell corner is never lost to rounding.
  const float cover = radius + 1e-5f * _cell;
  // Cover every edge once into (cell, edge) pairs, then sort them into cells by counting.
  _start.assign(cells + 1, 0);
  _pairs.clear();
  for (size_t i = 0; i < edges.size(); ++i)
    CoverSegment(edges[i].a, edges[i].b, cover, [&](int c) {
      _pairs.push_back({uint32_t(c), uint32_t(i)});
      ++_start[size_t(c) + 1];
      return false;
    });
  for (size_t c = 0; c < cells; ++c) _start[c + 1] += _start[c];
  _items.resize(_pairs.size());
  // Fill with _start as each cell's cursor, then shift it back to cell starts.
  for (const auto& [cell, edge] : _pairs) _items[_start[cell]++] = edge;
  for (size_t c = cells; c > 0; --c) _start[c] = _start[c - 1];
  _start[0] = 0;

  if (!area) {
    _inside.clear();
    _refX.clear();
    return;
  }

  // Reference points: off centre; moved along the row when one sits on an edge of its cell.
  _refX.resize(cells);
  for (int row = 0; row < _rows; ++row) {
    const float y = RowLine(row);
    for (int col = 0; col < _cols; ++col) {
      const size_t cell = size_t(row) * size_t(_cols) + size_t(col);
      static constexpr float kTries[] = {kRefX, 0.2731f, 0.7369f, 0.3917f, 0.8611f, 0.1453f};
      for (float fx : kTries) {
        const Vec2 ref{_origin.x + (float(col) + fx) * _cell, y};
        bool clear = true;
        const float tol2 = (1e-4f * _cell) * (1e-4f * _cell);
        for (uint32_t k = _start[cell]; k < _start[cell + 1] && clear; ++k)
          clear = PointSegmentDistanceSq(ref, edges[_items[k]].a, edges[_items[k]].b) > tol2;
        _refX[cell] = ref.x;
        if (clear) break;
      }
    }
  }

  // Inside flags: crossings of every edge with each row's line, sorted per row, counted from
  // the left (the half-open rule a.y > y != b.y > y counts a vertex on the line once).
  _rowStart.assign(size_t(_rows) + 1, 0);
  auto rowsCrossed = [&](const Segment& e, auto&& each) {
    const float lo = std::min(e.a.y, e.b.y), hi = std::max(e.a.y, e.b.y);
    // Rows whose line may lie in [lo, hi]; the exact test below decides.
    const int r0 = ClampedCell((lo - _origin.y) * _inv - kRefY, _rows);
    const int r1 = ClampedCell((hi - _origin.y) * _inv - kRefY + 1, _rows);
    for (int row = r0; row <= r1; ++row) {
      const float y = RowLine(row);
      if ((e.a.y > y) != (e.b.y > y)) each(row, e.a.x + (y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y));
    }
  };
  for (const Segment& e : edges) rowsCrossed(e, [&](int row, float) { ++_rowStart[size_t(row) + 1]; });
  for (int row = 0; row < _rows; ++row) _rowStart[size_t(row) + 1] += _rowStart[size_t(row)];
  _rowCross.resize(_rowStart[size_t(_rows)]);
  for (const Segment& e : edges)
    rowsCrossed(e, [&](int row, float x) { _rowCross[_rowStart[size_t(row)]++] = x; });
  for (int row = _rows; row > 0; --row) _rowStart[size_t(row)] = _rowStart[size_t(row) - 1];
  _rowStart[0] = 0;

  _inside.resize(cells);
  for (int row = 0; row < _rows; ++row) {
    float* first = _rowCross.data() + _rowStart[size_t(row)];
    float* last = _rowCross.data() + _rowStart[size_t(row) + 1];
    std::sort(first, last);
    const float* k = first;
    for (int col = 0; col < _cols; ++col) {
      const size_t cell = size_t(row) * size_t(_cols) + size_t(col);
      // Reference points grow along a row, so one cursor serves the whole row.
      while (k < last && *k < _refX[cell]) ++k;
      _inside[cell] = uint8_t((k - first) & 1);
    }
  }
}

bool EdgeBins::Contains(Vec2 p, std::span<const Segment> edges) const {
  if (_cols == 0 || _inside.empty() || !_bounds.Contains(p)) return false;
  const int row = Row(p.y), col = Col(p.x);
  const size_t cell = size_t(row) * size_t(_cols) + size_t(col);
  const Vec2 ref{_refX[cell], RowLine(row)};
  bool inside = _inside[cell] != 0;
  for (uint32_t k = _start[cell]; k < _start[cell + 1]; ++k) {
    const Segment& e = edges[_items[k]];
    if (WalkCrosses(ref, p, e.a, e.b)) inside = !inside;
  }
  return inside;
}
