#include "geometry/CapturedGround.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "geometry/MeshUtils.h"
#include "geometry/OutlineDifference.h"
#include "platform/core/Log.h"

namespace {
thread_local OutlineDifference t_difference;
thread_local std::vector<Vec2> t_kept;
thread_local MeshData t_mesh;

// The exit vertex is kept as it was where it lies outside the capture; this much off still
// counts as held (arena units²).
constexpr float kHeldSq = 1e-6f;

bool Holds(std::span<const Vec2> piece, Vec2 p) {
  for (const Vec2& q : piece) {
    const Vec2 d = q - p;
    if (d.x * d.x + d.y * d.y < kHeldSq) return true;
  }
  return MeshUtils::IsPointInside(p, piece);
}

// A piece of a victim whose outline crosses itself at a join may mesh a little larger than
// the victim's own mesh, which misses a sliver there (fraction); more is a piece that crosses
// itself.
constexpr float kRemeshGrowth = 2e-4f;

// A territory along a round arena's edge reaches past the ground polygon's chords (its
// owner is held to the circle): this much outside still counts as on the ground (arena
// units²; matches measure up to about 0.011).
constexpr double kPastTheEdge = 0.02;

// Less ground than this in common is a touch, not shared ground (arena units²).
constexpr double kUntouched = 1e-3;

// Less ground than this lost by a cut is a touch: the victim is left as it was. Kept well
// below kUntouched, or a cut that takes just under it would leave the two sharing about as
// much (arena units²).
constexpr double kTouchLoss = 1e-4;

double ShoelaceArea(std::span<const Vec2> outline) {
  double twice = 0.0;
  for (size_t i = 0, n = outline.size(); i < n; ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % n];
    twice += double(a.x) * double(b.y) - double(b.x) * double(a.y);
  }
  return std::fabs(twice) * 0.5;
}

bool BoxesMeet(std::span<const Vec2> a, std::span<const Vec2> b) {
  auto box = [](std::span<const Vec2> s, Vec2& lo, Vec2& hi) {
    lo = hi = s[0];
    for (const Vec2& p : s) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  };
  Vec2 aLo, aHi, bLo, bHi;
  box(a, aLo, aHi);
  box(b, bLo, bHi);
  return !(aHi.x < bLo.x || bHi.x < aLo.x || aHi.y < bLo.y || bHi.y < aLo.y);
}
}  // namespace

GroundLoss KeptGround(std::span<const Vec2> victim, double victimArea, std::span<const Vec2> capturer,
                      const Vec2* held, std::vector<Vec2>& out) {
  out.clear();
  if (victim.size() < 3 || capturer.size() < 3 || !BoxesMeet(victim, capturer)) return GroundLoss::None;
  OutlineDifference& d = t_difference;
  switch (d.Subtract(victim, capturer, victimArea)) {
    case OutlineDifference::Outcome::Disjoint:
    case OutlineDifference::Outcome::Failed:
      return GroundLoss::None;
    case OutlineDifference::Outcome::Covered:
      return GroundLoss::Emptied;
    case OutlineDifference::Outcome::Enclosing:
      // Ground with a hole has no single outline; only territories that overlapped before
      // the capture can get here.
      Log::Warning("ZONE", "a territory of " + std::to_string(victim.size()) +
                               " points encloses the capturer's; its ground there is left");
      return GroundLoss::None;
    case OutlineDifference::Outcome::Pieces:
      break;
  }
  size_t chosen = d.PieceCount(), largest = d.PieceCount();
  double largestArea = 0.0;
  for (size_t k = 0; k < d.PieceCount(); ++k) {
    if (d.PieceArea(k) < kGroundDust) continue;
    if (d.PieceArea(k) > largestArea) {
      largestArea = d.PieceArea(k);
      largest = k;
    }
    if (chosen == d.PieceCount() && held && Holds(d.Piece(k), *held)) chosen = k;
  }
  if (largest == d.PieceCount()) return GroundLoss::Emptied;
  if (chosen == d.PieceCount()) chosen = largest;
  // A neighbour that only touches comes back whole, crossings added: nothing to rebuild.
  if (d.PieceCount() == 1 && std::fabs(d.PieceArea(0) - ShoelaceArea(victim)) < kTouchLoss) return GroundLoss::None;
  const std::span<const Vec2> piece = d.Piece(chosen);
  out.assign(piece.begin(), piece.end());
  return GroundLoss::Cut;
}

GroundLoss TakeCapturedGround(ZoneShape& victim, const ZoneShape& capturer, const ZoneOwner& owner) {
  if (victim.IsDestroyed || &victim == &capturer) return GroundLoss::None;
  const bool home = victim.IsOwnerHome();
  const Vec2 at = home ? owner.position : Vec2(victim._playerExitPosition.x, victim._playerExitPosition.y);
  // Boxes first: most territories are nowhere near the capture.
  const MeshData &a = victim.mesh, &b = capturer.mesh;
  if (a.vertices.empty() || b.vertices.empty() || a.boundsMax.x < b.boundsMin.x || b.boundsMax.x < a.boundsMin.x ||
      a.boundsMax.y < b.boundsMin.y || b.boundsMax.y < a.boundsMin.y)
    return GroundLoss::None;
  const bool lookFor = !home || owner.found;
  const GroundLoss loss = KeptGround(victim.zonePoints, std::max(double(victim.GetMeshArea()), ShoelaceArea(victim.zonePoints)), capturer.zonePoints, lookFor ? &at : nullptr, t_kept);
  if (loss != GroundLoss::Cut) return loss;
  // The share counts the mesh. Where the victim's outline or the capturer's crosses itself a
  // piece can cross itself too, and its mesh can outgrow the victim's: ground is only taken
  // away, so such a piece is not used.
  BuildZoneMesh(t_kept, t_mesh);
  const float before = victim.GetMeshArea(), after = MeshUtils::GetMeshArea(t_mesh);
  if (after > before * (1.0f + kRemeshGrowth) + 1e-4f) {
    Log::Warning("ZONE", "piece kept would grow the territory from " + std::to_string(before) + " to " +
                             std::to_string(after) + "; outline kept");
    return GroundLoss::None;
  }
  victim.zonePoints.swap(t_kept);
  std::swap(victim.mesh, t_mesh);
  ++victim.revision;
  if (!home) victim.SetIndexExit(victim._playerExitPosition);
  return loss;
}

bool OutlinesShareGround(std::span<const Vec2> a, std::span<const Vec2> b) {
  if (a.size() < 3 || b.size() < 3 || !BoxesMeet(a, b)) return false;
  OutlineDifference& d = t_difference;
  switch (d.Subtract(a, b)) {
    case OutlineDifference::Outcome::Disjoint:
      return false;
    case OutlineDifference::Outcome::Pieces:
      return ShoelaceArea(a) - d.PiecesArea() > kUntouched;
    default:
      return true;  // covered, enclosing, or too tangled to tell: not free
  }
}

bool OutlineWithin(std::span<const Vec2> outline, std::span<const Vec2> ground) {
  if (outline.size() < 3 || ground.size() < 3) return false;
  OutlineDifference& d = t_difference;
  switch (d.Subtract(outline, ground)) {
    case OutlineDifference::Outcome::Covered:
      return true;
    case OutlineDifference::Outcome::Pieces:
      return d.PiecesArea() < kPastTheEdge;
    default:
      return false;
  }
}
