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

size_t EarClipper::CellOf(Vec2 q) const {
  const int cx = std::clamp(int((q.x - _gridMin.x) * _invCell), 0, _gridW - 1);
  const int cy = std::clamp(int((q.y - _gridMin.y) * _invCell), 0, _gridH - 1);
  return size_t(cy) * size_t(_gridW) + size_t(cx);
}

void EarClipper::BuildGrid() {
  // Reflex vertices of the remaining outline, bucketed by a counting sort. About one cell per
  // vertex over the bounding box: outlines are curves, so most cells stay empty and the
  // occupied ones hold a handful of vertices each.
  _extraReflex.clear();
  _reflexCount = 0;
  const int start = [&] {
    for (int i = 0; i < int(_pts.size()); ++i)
      if (_next[i] >= 0) return i;
    return -1;
  }();
  if (start < 0) return;
  Vec2 lo = _pts[start], hi = _pts[start];
  int count = 0;
  int v = start;
  do {
    lo = glm::min(lo, _pts[v]);
    hi = glm::max(hi, _pts[v]);
    ++count;
    _reflex[v] = Turn(_prev[v], v, _next[v]) <= 0.0f;
    _reflexCount += _reflex[v];
    v = _next[v];
  } while (v != start);

  const float w = hi.x - lo.x, h = hi.y - lo.y;
  float cell = std::sqrt(w * h / float(count));
  if (!(cell > 0.0f)) cell = std::max(std::max(w, h), 1e-6f) / float(count);
  const float maxCells = 4.0f * float(count) + 16.0f;
  _gridW = int(std::min(w / cell + 1.0f, maxCells));
  _gridH = int(std::min(h / cell + 1.0f, maxCells));
  while (float(_gridW) * float(_gridH) > maxCells) {
    cell *= 1.5f;
    _gridW = int(w / cell + 1.0f);
    _gridH = int(h / cell + 1.0f);
  }
  _gridMin = lo;
  _invCell = 1.0f / cell;

  const size_t cells = size_t(_gridW) * size_t(_gridH);
  _cellStart.assign(cells + 1, 0);
  v = start;
  do {
    if (_reflex[v]) ++_cellStart[CellOf(_pts[v]) + 1];
    v = _next[v];
  } while (v != start);
  for (size_t c = 0; c < cells; ++c) _cellStart[c + 1] += _cellStart[c];
  _cellItems.resize(_cellStart[cells]);
  v = start;
  do {
    if (_reflex[v]) _cellItems[_cellStart[CellOf(_pts[v])]++] = uint32_t(v);
    v = _next[v];
  } while (v != start);
  // Filling advanced every start to its cell's end, which is the next cell's start.
  for (size_t c = cells; c > 0; --c) _cellStart[c] = _cellStart[c - 1];
  _cellStart[0] = 0;
}

bool EarClipper::IsEar(int p, int v, int n, bool touchingAllowed) const {
  const Vec2 a = _pts[p], b = _pts[v], c = _pts[n];
  auto blocks = [&](int r) {
    if (!_reflex[r] || r == p || r == v || r == n) return false;
    const Vec2 q = _pts[r];
    // A vertex repeated where the outline touches itself sits on the ear, not inside it.
    if (q == a || q == b || q == c) return false;
    const float d0 = Cross(a, b, q), d1 = Cross(b, c, q), d2 = Cross(c, a, q);
    return touchingAllowed ? (d0 > 0.0f && d1 > 0.0f && d2 > 0.0f) : (d0 >= 0.0f && d1 >= 0.0f && d2 >= 0.0f);
  };
  for (int r : _extraReflex)
    if (blocks(r)) return false;
  const Vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
  const int x0 = std::clamp(int((lo.x - _gridMin.x) * _invCell), 0, _gridW - 1);
  const int x1 = std::clamp(int((hi.x - _gridMin.x) * _invCell), 0, _gridW - 1);
  const int y0 = std::clamp(int((lo.y - _gridMin.y) * _invCell), 0, _gridH - 1);
  const int y1 = std::clamp(int((hi.y - _gridMin.y) * _invCell), 0, _gridH - 1);
  for (int y = y0; y <= y1; ++y) {
    const size_t row = size_t(y) * size_t(_gridW);
    for (uint32_t k = _cellStart[row + x0], end = _cellStart[row + x1 + 1]; k < end; ++k) {
      const int r = int(_cellItems[k]);
      if (blocks(r) && _pts[r].x >= lo.x && _pts[r].x <= hi.x) return false;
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

size_t EarClipper::Triangulate(std::span<const Vec2> outline, std::vector<uint32_t>& triangles) {
  const int count = int(outline.size());
  if (count < 3) return 0;
  const size_t before = triangles.size();

  // Working copy, turned counter-clockwise by mirroring y when the outline runs clockwise;
  // the signed area in double keeps long outlines from deciding by rounding.
  double area2 = 0.0;
  for (int i = 0, j = count - 1; i < count; j = i++)
    area2 += double(outline[j].x) * double(outline[i].y) - double(outline[i].x) * double(outline[j].y);
  _mirrored = area2 < 0.0;
  _pts.assign(outline.begin(), outline.end());
  if (_mirrored)
    for (Vec2& q : _pts) q.y = -q.y;
  _prev.resize(count);
  _next.resize(count);
  _reflex.assign(count, 0);
  for (int i = 0; i < count; ++i) {
    _prev[i] = i == 0 ? count - 1 : i - 1;
    _next[i] = i + 1 == count ? 0 : i + 1;
  }
  // Repeated neighbours add nothing but zero-length edges.
  int remaining = count;
  for (int i = count - 1; i >= 0 && remaining > 2; --i) {
    if (_pts[i] == _pts[_next[i]]) {
      Remove(i);
      --remaining;
    }
  }
  if (remaining < 3) return 0;
  UntwistJoints(remaining);
  BuildGrid();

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
    bool clip = false;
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
    if (turn > 0.0f && (stage == 3 || IsEar(p, v, n, stage == 1))) clip = true;
    if (clip) {
      emit(p, v, n);
      Remove(v);
      --remaining;
      Refresh(p);
      Refresh(n);
      // Skipping the next vertex keeps the clipped triangles from fanning out of one corner.
      v = _next[n];
      stop = v;
      stage = 0;
      continue;
    }
    v = n;
    if (v != stop) continue;
    // A whole round without an ear.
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
  return (triangles.size() - before) / 3;
}
