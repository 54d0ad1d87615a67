// ZoneCut: cutting a territory along the path of another participant that crossed it and came
// home (CutZone). The match now takes captured ground with TakeCapturedGround
// (CapturedGround.h), which follows the capturer's new outline instead of its path and also
// reaches territories enclosed or already overlapped; this cut and its steps remain for the
// tools and tests that call them. ZoneOwner and GetNearestIndex serve both.
//
// The capturer's cutting points are walked against the victim's outline; every stretch of
// the path inside the victim (a run) splits the outline at the vertices nearest to the run's
// ends, and the victim keeps the piece that holds its owner (owner at home) or the vertex where
// its owner left (owner out on a trip). The rest is dropped, not handed to anyone. A cut never
// removes a zone and never adds territory to it: a run whose kept piece would be larger than
// the zone (the path stepped over a notch between two samples, or touched itself) is not used,
// and a cut whose rebuilt mesh would be larger is not applied; both write a "ZONE" line.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/ZoneShape.h"

// What the cut needs to know of the victim's owner: whether the registry found it, and where
// it stands (arena units; read only while the owner is at home).
struct ZoneOwner {
  bool found = false;
  Vec2 position{0.0f};
};

// Stretches of a path inside one outline, stored flat: run k is points[starts[k] … starts[k + 1]).
struct CutRuns {
  std::vector<Vec2> points;
  std::vector<uint32_t> starts;

  size_t size() const { return starts.size(); }
  std::span<Vec2> operator[](size_t k) {
    const uint32_t end = k + 1 < starts.size() ? starts[k + 1] : uint32_t(points.size());
    return {points.data() + starts[k], size_t(end - starts[k])};  // (pointer, count): the web's libc++ finds glm::distance for (first, last)
  }
  void clear() {
    points.clear();
    starts.clear();
  }
};

// Cuts `victim` along `cuttingPoints` (the capturer's samples since its last return home,
// arena units). A destroyed victim is ignored; an owner that is home but not found leaves the
// outline as it was. Otherwise the outline is replaced and the mesh rebuilt (also when no run
// was used), and for an owner out on a trip _indexExit is recomputed against the new outline.
// The caller refreshes the owner's share afterwards.
void CutZone(ZoneShape& victim, std::span<const Vec2> cuttingPoints, const ZoneOwner& owner);

// The steps, for the tests:

// Runs of the path inside `outline`: for each pair of consecutive points, the line query hit
// (the first point if it lies inside, else the first crossing) extends the current run, and a
// pair without a hit closes it. So a run is the entry point, then the samples inside.
void GetIntersections(std::span<const Vec2> outline, std::span<const Vec2> cuttingPoints, CutRuns& runs);
int GetNearestIndex(std::span<const Vec2> points, Vec2 position);  // lowest index on ties; empty: 0
// At least 2 points, not all of them vertices of the outline, and every point but the ends
// (with more than 2 points) inside it.
bool CuttingSegmentIsInCurrentZone(std::span<const Vec2> run, std::span<const Vec2> outline);
// Split at the vertices a, b nearest to pointA and pointB, lo ≤ hi: piece 1 = vertices lo … hi,
// piece 2 = 0 … lo − 1 then hi + 1 … n − 1.
void GetSegmentCutted(std::span<const Vec2> outline, Vec2 pointA, Vec2 pointB, std::vector<Vec2>& piece1,
                      std::vector<Vec2>& piece2);
// Closed outline from the piece's vertex nearest to `intersectionA`, along the piece to its
// other end and back along the run, which is reversed in place when needed. An empty piece
// logs "exception out of range" and yields the run alone.
void MergeSegmentsForNewZone(std::span<Vec2> cutterSegment, std::span<const Vec2> segmentToKeep, Vec2 intersectionA,
                             std::vector<Vec2>& out);
// The merged piece the victim keeps (see the file comment); empty when the owner is home but
// was not found.
void GetZoneToKeep(const ZoneShape& victim, const ZoneOwner& owner, std::span<const Vec2> piece1,
                   std::span<const Vec2> piece2, std::span<Vec2> run, std::vector<Vec2>& out);
// Takes the loops out of a run that crosses or touches itself: the stretch between the two
// segments that meet is replaced by their meeting point. (A participant whose trail meets
// itself burns, so only such a trail's cut sees this.)
void RemoveRunLoops(std::vector<Vec2>& run);
// From point 1 on: a point farther than 5 or nearer than 0.1 to the point before it is
// dropped, and the point after a dropped one is compared with its own successor. Point 0 and
// the closing edge are not tested.
void CleanCutOutline(std::vector<Vec2>& outline);
