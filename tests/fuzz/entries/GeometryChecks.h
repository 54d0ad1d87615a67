// What every territory must hold after any step, whatever it was fed: no outline, or at least
// 3 finite points with a mesh of one vertex per point and triangles indexing inside it. And the
// territory the capture and cut entries start from.
#pragma once

#include "FuzzSupport.h"
#include "geometry/ZoneShape.h"

// A starting circle (centre, radius) when `circle`, else an outline of up to 255 points.
inline ZoneShape ReadZone(FuzzReader& in, bool circle) {
  ZoneShape zone;
  if (circle) {
    std::vector<Vec2> points;
    const Vec2 centre = in.Point();
    MakeZoneCircle(centre, in.Coordinate(), 10.0f, points);
    zone.GenerateZoneMesh(points);
  } else {
    zone.GenerateZoneMesh(in.Points(in.Byte()));
  }
  return zone;
}

inline void CheckZone(const ZoneShape& zone) {
  if (zone.zonePoints.empty()) return;
  FUZZ_CHECK(zone.zonePoints.size() >= 3);
  FUZZ_CHECK(AllFinite(zone.zonePoints));
  FUZZ_CHECK(zone.mesh.vertices.size() == zone.zonePoints.size());
  FUZZ_CHECK(zone.mesh.indices.size() % 3 == 0);
  for (uint32_t index : zone.mesh.indices) FUZZ_CHECK(index < zone.mesh.vertices.size());
}

// A step that did not rebuild the zone left its outline as it was.
inline void CheckUnchangedUnlessRebuilt(const ZoneShape& zone, uint32_t revisionBefore,
                                        const std::vector<Vec2>& outlineBefore) {
  if (zone.revision == revisionBefore) FUZZ_CHECK(zone.zonePoints == outlineBefore);
}
