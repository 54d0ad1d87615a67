#include "geometry/ZoneCapture.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "geometry/MathUtils.h"
#include "platform/core/Log.h"

namespace {
thread_local std::vector<Vec2> t_first, t_second;

// Whether the trail, put in place of vertex v (reversed or in order), crosses itself where it
// meets v's neighbours: a → t0 → t1 … tm → tn → b with a–t0 or t0–t1 crossing tm–tn or tn–b.
bool TwistsAtVertex(std::span<const Vec2> z, int v, std::span<const Vec2> trail, bool reversed) {
  const size_t n = z.size(), m = trail.size();
  if (m < 2 || n < 3) return false;
  auto at = [&](size_t k) { return reversed ? trail[m - 1 - k] : trail[k]; };
  const Vec2 a = z[(size_t(v) + n - 1) % n], b = z[(size_t(v) + 1) % n];
  const Vec2 t0 = at(0), t1 = at(1), tm = at(m - 2), tn = at(m - 1);
  return MathUtils::SegmentIntersects(a, t0, tm, tn) || MathUtils::SegmentIntersects(a, t0, tn, b) ||
         MathUtils::SegmentIntersects(t0, t1, tm, tn) || MathUtils::SegmentIntersects(t0, t1, tn, b);
}

}  // namespace

bool UntwistCaptureJoins(std::vector<Vec2>& outline, std::span<const Vec2> trail) {
  const size_t n = outline.size();
  if (n < 4 || trail.empty()) return true;
  auto find = [&](Vec2 p) {
    for (size_t i = 0; i < n; ++i)
      if (outline[i] == p) return i;
    return n;
  };
  // Each move turns one lobe of a bowtie round and leaves two new edges where the crossing
  // was; they are tested again with the joins. The bound only guards against a tangle that
  // does not open.
  constexpr int kMoves = 16;
  size_t fresh[2] = {n, n};
  for (int moves = 0;; ++moves) {
    // The joins: the edges at the first trail point the cleaning left and at the trail's last
    // point (which it keeps).
    size_t suspects[6];
    size_t count = 0;
    auto around = [&](size_t v) {
      if (v == n) return;
      suspects[count++] = (v + n - 1) % n;
      suspects[count++] = v;
    };
    size_t first = n;
    for (size_t k = 0; k < trail.size() && k < 4 && first == n; ++k) first = find(trail[k]);
    around(first);
    around(find(trail.back()));
    for (size_t f : fresh)
      if (f != n) suspects[count++] = f;
    bool moved = false;
    for (size_t s = 0; s < count && !moved; ++s) {
      const size_t e = suspects[s];
      const Vec2 a = outline[e], b = outline[(e + 1) % n];
      const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
      for (size_t j = 0; j < n; ++j) {
        const Vec2 c = outline[j], d = outline[j + 1 == n ? 0 : j + 1];
        if (std::max(c.x, d.x) < lo.x || std::min(c.x, d.x) > hi.x || std::max(c.y, d.y) < lo.y ||
            std::min(c.y, d.y) > hi.y)
          continue;
        if (j == e || (j + 1) % n == e || (e + 1) % n == j) continue;
        if (!MathUtils::SegmentIntersects(a, b, c, d)) continue;
        if (moves == kMoves) return false;
        // e = (p_e, p_e+1) crosses (p_j, p_j+1): reversing p_e+1 … p_j (round the outline)
        // gives the edges p_e → p_j and p_e+1 → p_j+1, and the lobes one winding.
        const size_t from = (e + 1) % n, span = (j + n - from) % n + 1;
        for (size_t l = 0, r = span - 1; l < r; ++l, --r) std::swap(outline[(from + l) % n], outline[(from + r) % n]);
        fresh[0] = e;
        fresh[1] = j;
        moved = true;
        break;
      }
    }
    if (!moved) return true;
  }
}

void ReplaceArcByTrail(std::span<const Vec2> outline, int lo, int hi, bool wrap, bool reversed,
                       std::span<const Vec2> trail, std::vector<Vec2>& out) {
  out.clear();
  const int n = int(outline.size());
  // Indices past the outline (an exit moved one beyond the last vertex) select nothing.
  auto appendRange = [&](int from, int to) {  // [from, to)
    from = std::clamp(from, 0, n);
    to = std::clamp(to, 0, n);
    if (from < to) out.insert(out.end(), outline.begin() + from, outline.begin() + to);
  };
  auto appendTrail = [&] {
    if (reversed) {
      out.insert(out.end(), trail.rbegin(), trail.rend());
    } else {
      out.insert(out.end(), trail.begin(), trail.end());
    }
  };
  if (wrap) {
    appendRange(lo, hi);
    appendTrail();
  } else {
    appendRange(0, lo);
    appendTrail();
    appendRange(hi + 1, n);
  }
}

void CleanCapturedOutline(std::vector<Vec2>& outline) {
  // Walking down, the successor of a dropped point stays the successor of the next one, so
  // the pass is a compaction towards the end of the list.
  const size_t n = outline.size();
  if (n < 2) return;
  size_t write = n - 1;  // outline[write] is the current successor
  for (size_t i = n - 1; i-- > 0;) {
    const Vec2 d = outline[i] - outline[write];
    const float d2 = d.x * d.x + d.y * d.y;
    if (d2 > 25.0f || d2 < 0.09f) continue;
    outline[--write] = outline[i];
  }
  outline.erase(outline.begin(), outline.begin() + write);
}

void DrawZone(ZoneShape& zone, std::span<const Vec2> points) {
  if (zone.IsDestroyed || points.empty()) return;
  const std::vector<Vec2>& z = zone.zonePoints;
  const int n = int(z.size());
  if (n == 0) {
    Log::Warning("ZONE", "DrawZone on a zone without outline; nothing captured");
    return;
  }
  if (zone._indexExit < 0 || zone._indexExit >= n) {
    Log::Warning("ZONE", "DrawZone with exit index " + std::to_string(zone._indexExit) + " on " +
                             std::to_string(n) + " vertices; taken from the trail's first point");
    zone._indexExit = GetNearestIndex(z, points.front());
  }
  zone._indexEnter = GetNearestIndex(z, points.back());

  // The trail runs from its exit end to its entry end when the vertex before it in the result
  // lies on the exit side: in order for the direct form going up from the exit, reversed for
  // the wrap form, which reaches the trail from the higher index.
  const int enter = zone._indexEnter;
  const int exit = zone._indexExit;
  const int c = std::abs(enter - exit);
  const int lo = std::min(enter, exit);
  const int hi = lo + c;
  const bool longArc = float(c) > float(n) * 0.5f;

  // First candidate: the wrap form when the direct arc is the longer one. A trail that left
  // and came back by the same vertex moves the exit one on; lo and hi stay, so that vertex
  // alone is replaced, by the reversed trail. With both ends by one vertex their order does
  // not tell which end meets which neighbour: when the reversed trail crosses itself at the
  // vertex and the trail in order does not, the loop would twist against the zone (its area
  // counted against the zone's), so the trail goes in order.
  if (longArc) {
    ReplaceArcByTrail(z, lo, hi, true, exit < enter, points, t_first);
  } else if (enter != exit) {
    ReplaceArcByTrail(z, lo, hi, false, exit > enter, points, t_first);
  } else {
    zone._indexExit = enter + 1;
    const bool inOrder = TwistsAtVertex(z, lo, points, true) && !TwistsAtVertex(z, lo, points, false);
    ReplaceArcByTrail(z, lo, hi, false, !inOrder, points, t_first);
  }
  // Second candidate: the other closure, from the exit index as it now stands.
  {
    const int exit2 = zone._indexExit;
    const int lo2 = std::min(enter, exit2);
    const int hi2 = lo2 + std::abs(enter - exit2);
    const bool wrap = !longArc;
    ReplaceArcByTrail(z, lo2, hi2, wrap, wrap ? exit2 < enter : exit2 > enter, points, t_second);
  }
  CleanCapturedOutline(t_first);
  CleanCapturedOutline(t_second);
  for (std::vector<Vec2>* candidate : {&t_first, &t_second})
    if (!UntwistCaptureJoins(*candidate, points))
      Log::Warning("ZONE", "capture of " + std::to_string(candidate->size()) + " points still crosses itself at a join");
  zone.GenerateZoneMesh(t_first, t_second);
  zone._playerExitPosition = Vec3(0.0f);
}
