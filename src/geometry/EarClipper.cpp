#include "geometry/EarClipper.h"

#include <algorithm>
#include <cmath>

namespace {
inline float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }
}  // namespace

float EarClipper::Turn(int a, int b, int c) const { return Cross(_pts[a], _pts[b], _pts[c]); }

void EarClipper::Refresh(int v) {
  const bool reflex = Turn(_prev[v], v, _next[v]) <= 0.0f;
  if (reflex == bool(_reflex[v])) return;
  _reflex[v] = reflex;
  if (reflex) {
    // Only a non-simple outline turns a vertex reflex again; the grid does not know it.
    _extraReflex.push_back(v);
    ++_reflexCount;
  } else {
    --_reflexCount;
  }
}

void EarClipper::Remove(int v) {
  const int p = _prev[v], n = _next[v];
  _next[p] = n;
  _prev[n] = p;
  _prev[v] = _next[v] = -1;
  if (_reflex[v]) {
    _reflex[v] = 0;
    --_reflexCount;
  }
}


void EarClipper::BuildGrid() {
  // Reflex (and pinch) vertices of the remaining outline, bucketed by a counting sort. About
  // one cell per vertex over the bounding box: outlines are curves, so most cells stay empty
  // and the occupied ones hold a handful of vertices each.
  _extraReflex.clear();
  _reflexCount = 0;
  _order.clear();
  int start = 0;
  while (start < int(_pts.size()) && _next[size_t(start)] < 0) ++start;
  if (start == int(_pts.size())) return;
  Vec2 lo = _pts[size_t(start)], hi = lo;
  int count = 0;
  int v = start;
  do {
    const Vec2 p = _pts[size_t(v)];
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    ++count;
    const bool reflex = Turn(_prev[size_t(v)], v, _next[size_t(v)]) <= 0.0f;
    _reflex[size_t(v)] = reflex;
    _reflexCount += reflex;
    if (reflex || _pinch[size_t(v)]) _order.push_back(v);
    v = _next[size_t(v)];
  } while (v != start);

  const float w = hi.x - lo.x, h = hi.y - lo.y;
  float cell = std::sqrt(w * h / float(count));
  if (!(cell > 0.0f)) cell = std::max(std::max(w, h), 1e-6f) / float(count);
  const float maxCells = 4.0f * float(count) + 16.0f;
  const int cellCap = int(maxCells);
  _gridW = ToCell(w / cell + 1.0f, cellCap + 1);
  _gridH = ToCell(h / cell + 1.0f, cellCap + 1);
  while (float(_gridW) * float(_gridH) > maxCells) {
    cell *= 1.5f;
    _gridW = ToCell(w / cell + 1.0f, cellCap + 1);
    _gridH = ToCell(h / cell + 1.0f, cellCap + 1);
  }
  _gridW = std::max(_gridW, 1);
  _gridH = std::max(_gridH, 1);
  _gridMin = lo;
  _invCell = 1.0f / cell;

  const size_t cells = size_t(_gridW) * size_t(_gridH);
  _cellStart.assign(cells + 1, 0);
  _cellIds.resize(_order.size());
  for (size_t k = 0; k < _order.size(); ++k) {
    const uint32_t c = uint32_t(CellOf(_pts[size_t(_order[k])]));
    _cellIds[k] = c;
    ++_cellStart[c + 1];
  }
  for (size_t c = 0; c < cells; ++c) _cellStart[c + 1] += _cellStart[c];
  _gridPoints.resize(_order.size());
  for (size_t k = 0; k < _order.size(); ++k) {
    const int r = _order[k];
    _gridPoints[_cellStart[_cellIds[k]]++] = {_pts[size_t(r)].x, _pts[size_t(r)].y, r};
  }
  // Filling advanced every start to its cell's end, which is the next cell's start.
  for (size_t c = cells; c > 0; --c) _cellStart[c] = _cellStart[c - 1];
  _cellStart[0] = 0;
}

bool EarClipper::PinchEntersEar(int r, Vec2 a, Vec2 b, Vec2 c) const {
  // A vertex repeated where the outline touches itself sits on the ear's corner. It blocks
  // the ear only when one of its own edges leaves that corner into the ear, as the edges
  // round a hole pinched off at two points do.
  const Vec2 q = _pts[r];
  const float step = 1e-3f * std::min(glm::distance(a, b), std::min(glm::distance(b, c), glm::distance(c, a)));
  for (const int m : {_prev[r], _next[r]}) {
    const Vec2 d = _pts[m] - q;
    const float len = glm::length(d);
    if (!(len > 0.0f)) continue;
    const Vec2 e = q + d * (step / len);
    if (Cross(a, b, e) > 0.0f && Cross(b, c, e) > 0.0f && Cross(c, a, e) > 0.0f) return true;
  }
  return false;
}

bool EarClipper::IsEar(int p, int v, int n, bool touchingAllowed) const {
  const Vec2 a = _pts[p], b = _pts[v], c = _pts[n];
  const Vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
  // Vertex r at q, already known to lie in the ear's bounds.
  auto blocks = [&](int r, Vec2 q) {
    if (!(_reflex[r] || _pinch[r]) || r == p || r == v || r == n || _next[r] < 0) return false;
    if (q == a || q == b || q == c) return _pinch[r] && PinchEntersEar(r, a, b, c);
    const float d0 = Cross(a, b, q), d1 = Cross(b, c, q), d2 = Cross(c, a, q);
    return touchingAllowed ? (d0 > 0.0f && d1 > 0.0f && d2 > 0.0f) : (d0 >= 0.0f && d1 >= 0.0f && d2 >= 0.0f);
  };
  for (int r : _extraReflex)
    if (blocks(r, _pts[r])) return false;
  if (_reflexCount == 0 && !_anyPinch) return true;  // a convex outline: every corner is an ear
  const int x0 = ToCell((lo.x - _gridMin.x) * _invCell, _gridW);
  const int x1 = ToCell((hi.x - _gridMin.x) * _invCell, _gridW);
  const int y0 = ToCell((lo.y - _gridMin.y) * _invCell, _gridH);
  const int y1 = ToCell((hi.y - _gridMin.y) * _invCell, _gridH);
  for (int y = y0; y <= y1; ++y) {
    const size_t row = size_t(y) * size_t(_gridW);
    for (uint32_t k = _cellStart[row + x0], end = _cellStart[row + x1 + 1]; k < end; ++k) {
      const GridPoint& g = _gridPoints[k];
      if (g.x < lo.x || g.x > hi.x || g.y < lo.y || g.y > hi.y) continue;
      if (blocks(g.index, Vec2(g.x, g.y))) return false;
    }
  }
  return true;
}

void EarClipper::UntwistJoints(int remaining) {
  // A cut or a capture joins a run or a trail to the old outline; when the vertex nearest to
  // the join lies a little past it, the outline runs a → b → c → d with a–b crossing c–d, a
  // bowtie a fraction of a unit across. Ear clipping across that crossing covers triangles
  // twice, so the pair is put back in order (a → c → b → d), which moves the outline by no
  // more than the bowtie itself.
  auto side = [](Vec2 a, Vec2 b, Vec2 q) { return Cross(a, b, q); };
  auto crosses = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float s0 = side(a, b, c), s1 = side(a, b, d), s2 = side(c, d, a), s3 = side(c, d, b);
    return ((s0 > 0.0f && s1 < 0.0f) || (s0 < 0.0f && s1 > 0.0f)) && ((s2 > 0.0f && s3 < 0.0f) || (s2 < 0.0f && s3 > 0.0f));
  };
  if (remaining < 4) return;
  int b = 0;
  while (_next[b] < 0) ++b;
  for (int step = 0; step < 2 * remaining; ++step) {
    const int a = _prev[b], c = _next[b], d = _next[c];
    if (d != a && crosses(_pts[a], _pts[b], _pts[c], _pts[d])) {
      _next[a] = c;
      _prev[c] = a;
      _next[c] = b;
      _prev[b] = c;
      _next[b] = d;
      _prev[d] = b;
      b = a;  // the new joint a → c may itself cross the edge before a
      continue;
    }
    b = c;
  }
}

void EarClipper::Flip() {
  _mirrored = !_mirrored;
  for (Vec2& q : _pts) q.y = -q.y;
  BuildGrid();
}

int EarClipper::Setup(std::span<const Vec2> outline) {
  // Working copy, turned counter-clockwise by mirroring y when the outline runs clockwise;
  // the signed area in double keeps long outlines from deciding by rounding.
  const int count = int(outline.size());
  double area2 = 0.0;
  for (int i = 0, j = count - 1; i < count; j = i++)
    area2 += double(outline[j].x) * double(outline[i].y) - double(outline[i].x) * double(outline[j].y);
  _mirrored = area2 < 0.0;
  _signedArea2 = area2;
  _pts.assign(outline.begin(), outline.end());
  if (_mirrored)
    for (Vec2& q : _pts) q.y = -q.y;
  _prev.resize(size_t(count));
  _next.resize(size_t(count));
  _reflex.assign(size_t(count), 0);
  _pinch.assign(size_t(count), 0);
  _anyPinch = false;
  for (int i = 0; i < count; ++i) {
    _prev[size_t(i)] = i == 0 ? count - 1 : i - 1;
    _next[size_t(i)] = i + 1 == count ? 0 : i + 1;
  }
  // Repeated neighbours add nothing but zero-length edges.
  int remaining = count;
  for (int i = count - 1; i >= 0 && remaining > 2; --i) {
    if (_pts[size_t(i)] == _pts[size_t(_next[size_t(i)])]) {
      Remove(i);
      --remaining;
    }
  }
  return remaining;
}

void EarClipper::ReverseChain(int b, int c) {
  // a → b … c → d becomes a → c … b → d.
  const int a = _prev[b], d = _next[c];
  int v = b;
  while (true) {
    const int n = _next[v];
    std::swap(_next[v], _prev[v]);
    if (v == c) break;
    v = n;
  }
  _next[a] = c;
  _prev[c] = a;
  _next[b] = d;
  _prev[d] = b;
}

int EarClipper::MarkPinches() {
  // Vertices at one position that the outline passes more than once.
  _order.clear();
  for (int i = 0; i < int(_pts.size()); ++i)
    if (_next[size_t(i)] >= 0) _order.push_back(i);
  std::sort(_order.begin(), _order.end(), [&](int a, int b) {
    return _pts[a].x < _pts[b].x || (_pts[a].x == _pts[b].x && _pts[a].y < _pts[b].y);
  });
  int marked = 0;
  _anyPinch = false;
  for (size_t k = 1; k < _order.size(); ++k) {
    if (_pts[_order[k]] != _pts[_order[k - 1]]) continue;
    marked += !_pinch[_order[k]] + !_pinch[_order[k - 1]];
    _pinch[_order[k]] = _pinch[_order[k - 1]] = 1;
    _anyPinch = true;
  }
  return marked;
}

int EarClipper::Untangle(int remaining) {
  // 2-opt: where edges a → b and c → d cross, the chain b … c is walked the other way, which
  // joins a to c and b to d on the near side of the crossing. The two lobes of a twist then
  // run the same way round, the outline stops crossing there, and the vertices stay the
  // outline's own. Every move shortens the outline, so the passes end.
  auto crosses = [&](int a, int b, int c, int d) {
    const Vec2 pa = _pts[a], pb = _pts[b], pc = _pts[c], pd = _pts[d];
    if (std::max(pa.x, pb.x) < std::min(pc.x, pd.x) || std::max(pc.x, pd.x) < std::min(pa.x, pb.x) ||
        std::max(pa.y, pb.y) < std::min(pc.y, pd.y) || std::max(pc.y, pd.y) < std::min(pa.y, pb.y))
      return false;
    const float s0 = Cross(pa, pb, pc), s1 = Cross(pa, pb, pd), s2 = Cross(pc, pd, pa), s3 = Cross(pc, pd, pb);
    return ((s0 > 0.0f && s1 < 0.0f) || (s0 < 0.0f && s1 > 0.0f)) && ((s2 > 0.0f && s3 < 0.0f) || (s2 < 0.0f && s3 > 0.0f));
  };
  int start = 0;
  while (_next[start] < 0) ++start;
  int moves = 0;
  for (int pass = 0; pass < 8; ++pass) {
    // Edges bucketed by the cells their bounds cover; cells about two edges long.
    Vec2 lo = _pts[start], hi = _pts[start];
    float length = 0.0f;
    int v = start;
    do {
      lo = glm::min(lo, _pts[v]);
      hi = glm::max(hi, _pts[v]);
      length += glm::distance(_pts[v], _pts[_next[v]]);
      v = _next[v];
    } while (v != start);
    float cell = std::max(2.0f * length / float(remaining), 1e-6f);
    const float maxCells = 4.0f * float(remaining) + 16.0f;
    // Finite extents (Triangulate refuses others), so the cells grow until they fit.
    while (((hi.x - lo.x) / cell + 1.0f) * ((hi.y - lo.y) / cell + 1.0f) > maxCells) cell *= 1.5f;
    const int cellCap = int(maxCells);
    const int w = ToCell((hi.x - lo.x) / cell, cellCap) + 1, h = ToCell((hi.y - lo.y) / cell, cellCap) + 1;
    auto cellRange = [&](int e, int& x0, int& x1, int& y0, int& y1) {
      const Vec2 a = _pts[e], b = _pts[_next[e]];
      x0 = ToCell((std::min(a.x, b.x) - lo.x) / cell, w);
      x1 = ToCell((std::max(a.x, b.x) - lo.x) / cell, w);
      y0 = ToCell((std::min(a.y, b.y) - lo.y) / cell, h);
      y1 = ToCell((std::max(a.y, b.y) - lo.y) / cell, h);
    };
    _edgeStart.assign(size_t(w) * size_t(h) + 1, 0);
    v = start;
    do {
      int x0, x1, y0, y1;
      cellRange(v, x0, x1, y0, y1);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) ++_edgeStart[size_t(y) * size_t(w) + size_t(x) + 1];
      v = _next[v];
    } while (v != start);
    const size_t cells = size_t(w) * size_t(h);
    for (size_t c = 0; c < cells; ++c) _edgeStart[c + 1] += _edgeStart[c];
    _edgeItems.resize(_edgeStart[cells]);
    v = start;
    do {
      int x0, x1, y0, y1;
      cellRange(v, x0, x1, y0, y1);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) _edgeItems[_edgeStart[size_t(y) * size_t(w) + size_t(x)]++] = uint32_t(v);
      v = _next[v];
    } while (v != start);
    for (size_t c = cells; c > 0; --c) _edgeStart[c] = _edgeStart[c - 1];
    _edgeStart[0] = 0;

    int passMoves = 0;
    for (size_t c = 0; c < cells; ++c) {
      for (uint32_t i = _edgeStart[c]; i < _edgeStart[c + 1]; ++i) {
        for (uint32_t j = i + 1; j < _edgeStart[c + 1]; ++j) {
          // Edges are named by their first vertex and read as they are now: an earlier move
          // may have turned them, which only matters in that the test sees the current outline.
          const int e = int(_edgeItems[i]), f = int(_edgeItems[j]);
          const int eb = _next[e], fb = _next[f];
          if (e == f || eb == f || fb == e || !crosses(e, eb, f, fb)) continue;
          // Turn the shorter of the two chains between the crossing edges.
          int steps = 0;
          int k = eb;
          while (k != f && steps <= remaining / 2) {
            k = _next[k];
            ++steps;
          }
          if (k == f) {
            ReverseChain(eb, f);
          } else {
            ReverseChain(fb, e);
          }
          ++passMoves;
        }
      }
    }
    moves += passMoves;
    if (passMoves == 0) break;
  }
  return moves;
}

size_t EarClipper::Triangulate(std::span<const Vec2> outline, std::vector<uint32_t>& triangles) {
  const int count = int(outline.size());
  if (count < 3) return 0;
  Vec2 lo = outline[0], hi = outline[0];
  for (const Vec2& p : outline) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return 0;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // The grids divide the extent and its area into cells: neither may overflow.
  const Vec2 extent = hi - lo;
  if (!std::isfinite(extent.x) || !std::isfinite(extent.y) || !std::isfinite(extent.x * extent.y)) return 0;
  const size_t before = triangles.size();
  int remaining = Setup(outline);
  if (remaining < 3) return 0;
  UntwistJoints(remaining);

  // First pass: plain ear clipping, given up at the first round without an ear. On a simple
  // outline it finishes and the triangles cover exactly the outline's area.
  if (Clip(remaining, triangles, true)) {
    double covered = 0.0;
    for (size_t k = before; k + 2 < triangles.size(); k += 3) {
      const Vec2 a = outline[triangles[k]], b = outline[triangles[k + 1]], c = outline[triangles[k + 2]];
      covered += std::fabs(double(b.x - a.x) * double(c.y - a.y) - double(b.y - a.y) * double(c.x - a.x));
    }
    const double area = std::fabs(_signedArea2);
    if (std::fabs(covered - area) <= 1e-4 * area + 1e-6) return (triangles.size() - before) / 3;
  }

  // Second pass, for an outline that crosses or touches itself (ears then straddle a crossing,
  // reach into a pinched-off hole, or run out): the crossings are undone and the touching
  // points watched, and the clipping may use its fallbacks.
  const std::vector<uint32_t>::size_type firstPass = triangles.size();
  remaining = Setup(outline);
  const int moves = Untangle(remaining);
  const int pinches = MarkPinches();
  const bool finished = firstPass > before && _firstPassFinished;
  if (finished && moves == 0 && pinches == 0) return (triangles.size() - before) / 3;  // nothing better to offer
  // The untangled outline may run the other way round.
  double area2 = 0.0;
  int v = 0;
  while (_next[v] < 0) ++v;
  const int start = v;
  do {
    const int n = _next[v];
    area2 += double(_pts[v].x) * double(_pts[n].y) - double(_pts[n].x) * double(_pts[v].y);
    v = n;
  } while (v != start);
  if (area2 < 0.0) {
    _mirrored = !_mirrored;
    for (Vec2& q : _pts) q.y = -q.y;
  }
  triangles.resize(before);
  UntwistJoints(remaining);
  Clip(remaining, triangles, false);
  return (triangles.size() - before) / 3;
}

bool EarClipper::Clip(int remaining, std::vector<uint32_t>& triangles, bool giveUp) {
  _firstPassFinished = false;
  BuildGrid();
  int gridFor = remaining;  // vertices left when the grid was built
  auto emit = [&](int a, int b, int c) {
    // Counter-clockwise in the outline's own coordinates.
    if (_mirrored) std::swap(b, c);
    triangles.push_back(uint32_t(a));
    triangles.push_back(uint32_t(b));
    triangles.push_back(uint32_t(c));
  };

  int v = 0;
  while (_next[v] < 0) ++v;
  int stop = v;
  int stage = 0;  // 0 plain ear test, 1 touching vertices allowed, 2 other winding, 3 forced
  while (remaining > 3) {
    const int p = _prev[v], n = _next[v];
    const float turn = Turn(p, v, n);
    if (turn == 0.0f) {
      // Collinear or a zero-width spike: dropping it changes no area.
      Remove(v);
      --remaining;
      Refresh(p);
      Refresh(n);
      v = n;
      stop = v;
      continue;
    }
    if (turn > 0.0f && (stage == 3 || IsEar(p, v, n, stage == 1))) {
      emit(p, v, n);
      Remove(v);
      --remaining;
      Refresh(p);
      Refresh(n);
      // Skipping the next vertex keeps the clipped triangles from fanning out of one corner.
      v = _next[n];
      stop = v;
      stage = 0;
      // Clipped and convex-turned vertices stay in the grid and ears grow as the outline
      // shrinks; a fresh grid at every halving keeps the lookups short for about 2n work.
      if (remaining * 2 < gridFor && remaining > 16) {
        BuildGrid();
        gridFor = remaining;
      }
      continue;
    }
    v = n;
    if (v != stop) continue;
    // A whole round without an ear.
    if (giveUp) return false;
    if (stage == 0) {
      stage = 1;
    } else if (stage == 1) {
      Flip();
      stage = 2;
    } else if (stage == 2) {
      // Neither winding has an ear: take any vertex that turns the current way.
      stage = 3;
      if (_reflexCount >= remaining) Flip();
    } else {
      // Every vertex turns the wrong way even after a flip: drop one.
      const int pp = _prev[v], nn = _next[v];
      Remove(v);
      --remaining;
      Refresh(pp);
      Refresh(nn);
      v = nn;
      stop = v;
    }
  }
  const int p = _prev[v], n = _next[v];
  const float turn = Turn(p, v, n);
  if (turn > 0.0f) {
    emit(p, v, n);
  } else if (turn < 0.0f) {
    emit(p, n, v);
  }
  _firstPassFinished = true;
  return true;
}
