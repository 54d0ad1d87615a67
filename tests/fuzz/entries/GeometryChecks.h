// What every territory must hold after any step, whatever it was fed: no outline, or at least
// 3 finite points with a mesh of one vertex per point and triangles indexing inside it.
#pragma once

#include "FuzzSupport.h"
#include "geometry/ZoneShape.h"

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
