#include "geometry/OutlineIndex.h"

#include <algorithm>
#include <cmath>

int OutlineIndex::BandOf(float y) const {
  // Clamped before it becomes an int (a NaN gives band 0): converting a float out of int's
  // range is undefined.
  const float band = (y - _min.y) * _invBand;
  if (!(band > 0.0f)) return 0;
  return band >= float(_bands - 1) ? _bands - 1 : int(band);
}

void OutlineIndex::Build(std::span<const Vec2> outline) {
  _outline = outline;
  const size_t n = outline.size();
  _bandStart.clear();
  _bandEdges.clear();
  _bands = 0;
  if (n == 0) return;
  _min = _max = outline[0];
  for (const Vec2& p : outline) {
    _min = glm::min(_min, p);
    _max = glm::max(_max, p);
  }
  // No index for an outline with a non-finite point or extent: every query answers no.
  if (!std::isfinite(_min.x) || !std::isfinite(_min.y) || !std::isfinite(_max.x) || !std::isfinite(_max.y) ||
      !std::isfinite(_max.y - _min.y))
    return;
  for (const Vec2& p : outline)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  // About two edges per band on a round outline; a jagged one puts more in a band but the
  // inside ray still reads only its own band.
  _bands = int(std::clamp<size_t>(n / 2, 1, 4096));
  const float height = _max.y - _min.y;
  _invBand = height > 0.0f ? float(_bands) / height : 0.0f;
  _bandStart.assign(size_t(_bands) + 1, 0);
  for (size_t i = 0; i < n; ++i) {
    const float y0 = outline[i].y, y1 = outline[i + 1 == n ? 0 : i + 1].y;
    const int b0 = BandOf(std::min(y0, y1)), b1 = BandOf(std::max(y0, y1));
    for (int b = b0; b <= b1; ++b) ++_bandStart[size_t(b) + 1];
  }
  for (int b = 0; b < _bands; ++b) _bandStart[size_t(b) + 1] += _bandStart[size_t(b)];
  _bandEdges.resize(_bandStart[size_t(_bands)]);
  for (size_t i = 0; i < n; ++i) {
    const float y0 = outline[i].y, y1 = outline[i + 1 == n ? 0 : i + 1].y;
    const int b0 = BandOf(std::min(y0, y1)), b1 = BandOf(std::max(y0, y1));
    for (int b = b0; b <= b1; ++b) _bandEdges[_bandStart[size_t(b)]++] = uint32_t(i);
  }
  for (int b = _bands; b > 0; --b) _bandStart[size_t(b)] = _bandStart[size_t(b) - 1];
  _bandStart[0] = 0;
}

bool OutlineIndex::IsInside(Vec2 p) const {
  if (_bands == 0 || !(p.y >= _min.y && p.y <= _max.y)) return false;
  const size_t n = _outline.size();
  const int b = BandOf(p.y);
  bool inside = false;
  for (uint32_t k = _bandStart[size_t(b)], end = _bandStart[size_t(b) + 1]; k < end; ++k) {
    const size_t j = _bandEdges[k];
    const size_t i = j + 1 == n ? 0 : j + 1;
    const Vec2 vi = _outline[i], vj = _outline[j];
    if ((vi.y <= p.y && p.y < vj.y) || (vj.y <= p.y && p.y < vi.y)) {
      const float x = (vj.x - vi.x) * (p.y - vi.y) / (vj.y - vi.y) + vi.x;
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

bool OutlineIndex::FirstHit(Vec2 a, Vec2 b, Vec2& hit) const {
  if (_bands == 0) return false;
  // Inside first: a point just outside the box can still read inside, where an edge that
  // comes straight back rounds one way up and the other way down.
  if (IsInside(a)) {
    hit = a;
    return true;
  }
  const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  if (hi.x < _min.x || lo.x > _max.x || hi.y < _min.y || lo.y > _max.y) return false;
  const size_t n = _outline.size();
  const Vec2 r = b - a;
  float bestT = 2.0f;
  const int b0 = BandOf(lo.y), b1 = BandOf(hi.y);
  for (int band = b0; band <= b1; ++band) {
    for (uint32_t k = _bandStart[size_t(band)], end = _bandStart[size_t(band) + 1]; k < end; ++k) {
      const size_t j = _bandEdges[k];
      const Vec2 p2 = _outline[j], p3 = _outline[j + 1 == n ? 0 : j + 1];
      if (std::max(p2.x, p3.x) < lo.x || std::min(p2.x, p3.x) > hi.x) continue;
      // Crossing parameters as MathUtils::SegmentIntersects (closed form): t along a → b.
      const Vec2 s = p3 - p2;
      const float d = r.x * s.y - r.y * s.x;
      const float u = (r.x * (a.y - p2.y) - r.y * (a.x - p2.x)) / d;
      const float t = ((a.y - p2.y) * s.x - (a.x - p2.x) * s.y) / d;
      if (t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f && t < bestT) bestT = t;
    }
  }
  if (bestT > 1.0f) return false;
  hit = a + r * bestT;
  return true;
}
