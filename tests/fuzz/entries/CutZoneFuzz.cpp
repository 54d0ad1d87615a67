// A cut along any path through any territory, its owner at home (found or not) or away: the
// territory stays a territory, a refused cut leaves its outline alone, and (for plausible
// coordinates) a cut never adds ground.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "GeometryChecks.h"
#include "geometry/ZoneCut.h"

int FuzzCutZone(const uint8_t* data, size_t size) {
  FuzzQuiet();
  FuzzReader in(data, size);
  const uint8_t mode = in.Byte();
  ZoneShape victim = ReadZone(in, mode & 1);
  CheckZone(victim);
  ZoneOwner owner;
  owner.found = mode & 2;
  owner.position = in.Point();
  if (mode & 4) victim.SetPlayerExitPosition(Vec3(in.Point(), 0.0f));  // the owner is out on a trip
  const std::vector<Vec2> path = in.Points(1024);

  const uint32_t revision = victim.revision;
  const std::vector<Vec2> before = victim.zonePoints;
  const float areaBefore = victim.GetMeshArea();
  CutZone(victim, path, owner);
  CheckZone(victim);
  CheckUnchangedUnlessRebuilt(victim, revision, before);
  if (!before.empty()) FUZZ_CHECK(!victim.zonePoints.empty());
  if (AllPlausible(before) && AllPlausible(path)) FUZZ_CHECK(victim.GetMeshArea() <= areaBefore * 1.0001f + 1e-3f);
  return 0;
}
