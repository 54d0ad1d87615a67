// make_outlines: writes the territory outlines the triangulation benchmark reads
// (bench/data/outline_<n>.txt, one "x y" line per vertex, arena units).
//
// Every outline is a real territory: five zones take seeded trips on a wide arena, zone 0
// capturing three trips in four and the others cutting through it, and the first outline of
// each wanted vertex count that a capture or a cut produced is saved as it is. Trips whose
// trail crosses itself capture nothing, as in the game (the trail burns). Takes a few seconds.
//   vantrel_outline_tool <out-dir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "geometry/MathUtils.h"
#include "geometry/MeshUtils.h"
#include "geometry/TripSimulator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {
bool CrossesItself(const std::vector<Vec2>& path) {
  for (size_t i = 0; i + 1 < path.size(); ++i)
    for (size_t j = i + 2; j + 1 < path.size(); ++j)
      if (MathUtils::SegmentIntersects(path[i], path[i + 1], path[j], path[j + 1])) return true;
  return false;
}

bool Write(const std::string& path, const std::vector<Vec2>& outline) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return false;
  for (const Vec2& p : outline) std::fprintf(f, "%.6f %.6f\n", p.x, p.y);
  return std::fclose(f) == 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vantrel_outline_tool <out-dir>\n");
    return 2;
  }
  Log::SetSink([](LogLevel, std::string_view, std::string_view) {});  // cuts skipped for growing are expected here
  const std::string dir = argv[1];
  const std::vector<size_t> wanted = {126, 500, 2000, 5000};
  std::vector<bool> done(wanted.size(), false);
  for (uint64_t seed = 3; seed < 40; ++seed) {
    Random::InitState(seed);
    std::vector<ZoneShape> shapes(5);
    std::vector<ZoneShape*> zones;
    std::vector<Vec2> homes;
    for (size_t i = 0; i < shapes.size(); ++i) {
      const Vec2 c = i == 0 ? Vec2(0.0f) : Vec2(Random::Range(-60.0f, 60.0f), Random::Range(-60.0f, 60.0f));
      std::vector<Vec2> circle;
      MakeZoneCircle(c, 10.0f, 10.0f, circle);
      shapes[i].GenerateZoneMesh(circle);
      zones.push_back(&shapes[i]);
      homes.push_back(c);
    }
    for (int t = 0; t < 4000; ++t) {
      const int who = t % 4 != 3 ? 0 : Random::Range(1, 5);
      ZoneShape& own = *zones[size_t(who)];
      if (!MeshUtils::IsPointInside(homes[size_t(who)], own.zonePoints)) homes[size_t(who)] = own.zonePoints[0] * 0.99f;
      TripSettings s;
      s.wanderTurn = who == 0 ? Random::Range(0.8f, 1.6f) : Random::Range(1.5f, 3.0f);
      s.maxOut = who == 0 ? 10.0f : 3.0f;
      s.arenaRadius = 400.0f;
      TripSimulator sim(s);
      const bool aim = who != 0 && Random::Range(0, 100) < 50;
      const Vec2 target = shapes[0].zonePoints[size_t(Random::Range(0, int(shapes[0].zonePoints.size())))];
      const Trip trip = sim.Drive(zones, who, homes[size_t(who)], Random::Range(-3.14f, 3.14f), aim,
                                  target + (target - homes[size_t(who)]) * 0.3f);
      // A trail that crosses itself burns in the game and captures nothing.
      if (!trip.cameHome || CrossesItself(trip.points)) {
        own.ReinitPlayerExitPosition();
        continue;
      }
      std::vector<ZoneOwner> owners(zones.size());
      for (size_t v = 0; v < zones.size(); ++v) owners[v] = {true, homes[v]};
      TripSimulator::ReturnHome(zones, who, trip, owners);
      homes[size_t(who)] = trip.endPosition;
      for (size_t k = 0; k < wanted.size(); ++k) {
        for (const ZoneShape* z : zones) {
          if (done[k] || z->revision < 2 || z->zonePoints.size() != wanted[k]) continue;
          const std::string path = dir + "/outline_" + std::to_string(wanted[k]) + ".txt";
          if (!Write(path, z->zonePoints)) {
            std::fprintf(stderr, "make_outlines: cannot write %s\n", path.c_str());
            return 1;
          }
          std::printf("outline_%zu.txt: seed %llu, trip %d\n", wanted[k], (unsigned long long)seed, t);
          std::fflush(stdout);
          done[k] = true;
        }
      }
      if (std::find(done.begin(), done.end(), false) == done.end()) return 0;
    }
  }
  for (size_t k = 0; k < wanted.size(); ++k)
    if (!done[k]) std::fprintf(stderr, "make_outlines: no territory of %zu vertices found\n", wanted[k]);
  return 1;
}
