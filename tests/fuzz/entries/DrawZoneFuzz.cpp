// A capture along any trail from any territory (or the starting circle): the territory stays a
// territory, and a capture it refused leaves its outline alone.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "GeometryChecks.h"
#include "geometry/ZoneCapture.h"

int FuzzDrawZone(const uint8_t* data, size_t size) {
  FuzzQuiet();
  FuzzReader in(data, size);
  const uint8_t mode = in.Byte();
  ZoneShape zone = ReadZone(in, mode & 1);
  CheckZone(zone);
  const std::vector<Vec2> trail = in.Points(1024);
  if (mode & 2) zone._indexExit = int(int8_t(in.Byte()));  // an index the outline may not have
  else if (!trail.empty()) zone.SetPlayerExitPosition(Vec3(trail.front(), 0.0f));

  const uint32_t revision = zone.revision;
  const std::vector<Vec2> before = zone.zonePoints;
  DrawZone(zone, trail);
  CheckZone(zone);
  CheckUnchangedUnlessRebuilt(zone, revision, before);
  if (!before.empty()) FUZZ_CHECK(!zone.zonePoints.empty());
  return 0;
}
