// OutlineIndex: an outline's edges binned into horizontal bands, for the inside and line
// queries asked hundreds of times against one outline (a simulated trip's every step).
//
// Answers exactly as the brute-force tests do: IsInside gives MeshUtils::IsPointInside's
// even-odd result (same inequalities, same arithmetic, only the edges of the point's band are
// read), and FirstHit is the physics' line query on one polygon. Build once per outline; the
// outline must outlive the index and stay unchanged while it is used. An outline with a
// non-finite point or extent gets no index: every query answers no.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

class OutlineIndex {
 public:
  void Build(std::span<const Vec2> outline);
  bool IsInside(Vec2 p) const;  // even-odd, as MeshUtils::IsPointInside
  // Line query a → b: a segment that starts inside hits at `a`; one that starts outside hits
  // at its first crossing of the outline (edge ends included); otherwise no hit.
  bool FirstHit(Vec2 a, Vec2 b, Vec2& hit) const;

 private:
  int BandOf(float y) const;

  std::span<const Vec2> _outline;
  Vec2 _min{0.0f}, _max{0.0f};
  float _invBand = 1.0f;
  int _bands = 0;
  std::vector<uint32_t> _bandStart, _bandEdges;  // edge i joins vertex i to vertex i + 1 (mod n)
};
