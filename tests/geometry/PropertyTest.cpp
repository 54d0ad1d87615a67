// Property runs: many thousands of seeded trips over arenas of several zones, with tight
// loops, trails snapped onto outline vertices (grazing), trips aimed through other zones, and
// owners at home or out. After every return home each zone must still be a territory: at
// least 3 finite points, a mesh whose indices fit and whose area is finite, and no cut may
// have grown its victim.
// Two kinds of run: as in a match, where a trail that crosses itself burns and captures
// nothing and a step over a spike of home reaches home (the participant's body touches it),
// and wild, where those captures happen too (outlines that cross themselves). In the
// first, between the zones (Clipper's measure) no two share ground, none leaves the arena, and
// each one's mesh covers its outline; the wild run reports the same figures.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <string>

#include "GeometryTestShapes.h"
#include "LogCapture.h"
#include "geometry/MathUtils.h"
#include "geometry/MeshUtils.h"
#include "geometry/TripSimulator.h"
#include "platform/core/Random.h"
#include "support/TerritoryInvariant.h"

namespace {
// Shared ground allowed between two zones (units²): float rounding of crossing points
// (≈1e-5 units) along edges up to 5 long, a few times over. Measured as in a match: 1.5e-4 at
// worst. Ground outside the arena (units²): positions are held to the circle, the ground is
// its polygon of 667 sides, so a zone along the edge reaches 0.0011 past each chord; measured
// 0.011 at worst. Mesh against outline area (fraction).
constexpr double kOverlapTolerance = 1e-3;
constexpr double kOutsideTolerance = 2e-2;
constexpr double kMeshTolerance = 1e-3;

struct Participant {
  Vec2 home;  // where it stands while at home
};

std::string Check(const ZoneShape& z) {
  const size_t n = z.zonePoints.size();
  if (n < 3) return "outline of " + std::to_string(n) + " points";
  for (const Vec2& p : z.zonePoints)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "non-finite outline point";
  if (z.mesh.vertices.size() != n) return "mesh vertices do not match the outline";
  if (z.mesh.indices.size() % 3 != 0 || z.mesh.indices.size() > 3 * (n - 2)) return "bad triangle count";
  for (uint32_t i : z.mesh.indices)
    if (i >= n) return "triangle index out of range";
  for (size_t k = 0; k < z.mesh.indices.size(); k += 3) {
    const Vec3 a = z.mesh.vertices[z.mesh.indices[k]], b = z.mesh.vertices[z.mesh.indices[k + 1]],
               c = z.mesh.vertices[z.mesh.indices[k + 2]];
    // Sliver triangles of collinear points may come out either way by rounding, and so may
    // dust: two points a hair apart (a crossing found against the clip grown by 1e-4 beside
    // the vertex it passes) with a third far off give a triangle of a few 1e-6 units² whose
    // turn rounding decides (measured: 3.3e-6, sides 1.0e-4 and 17).
    const float cross = glm::cross(b - a, c - a).z;
    if (cross > 1e-4f * glm::length(b - a) * glm::length(c - a) && cross > 2e-5f) return "triangle facing +z";
  }
  const float area = z.GetMeshArea();
  if (!std::isfinite(area)) return "non-finite mesh area";
  return {};
}

// Moves every point within `radius` of an outline vertex onto that vertex.
void Graze(std::vector<Vec2>& points, std::span<ZoneShape* const> zones, float radius) {
  for (Vec2& p : points)
    for (const ZoneShape* z : zones) {
      const int i = GetNearestIndex(z->zonePoints, p);
      if (!z->zonePoints.empty() && glm::distance(z->zonePoints[size_t(i)], p) < radius) {
        p = z->zonePoints[size_t(i)];
        break;
      }
    }
}

void RandomTrips(bool asInAMatch) {
  LogCapture log;  // bad input is logged, not printed; the line count is reported below
#ifdef VANTREL_VALIDATE
  const int rounds = 16, tripsPerRound = 250;  // the checked, sanitized build is some twenty times slower
#else
  const int rounds = 40, tripsPerRound = 250;
#endif
  int trips = 0, captures = 0, cuts = 0, selfCrossing = 0, grazed = 0, failures = 0, deaths = 0;
  float worstGrowth = 0.0f;
  double worstOverlap = 0.0, worstOutside = 0.0, worstMeshGap = 0.0;
  int checks = 0, overlapping = 0, meshChecks = 0, meshOff = 0;
  // The trips are held to a circle of radius 100; the arena's ground is that circle's polygon.
  const std::vector<Vec2> arena = TestShapes::Circle({0, 0}, 100.0f, 667);
  for (int round = 0; round < rounds; ++round) {
    Random::InitState(777 + uint64_t(round));
    const int zoneCount = Random::Range(3, 8);
    std::vector<ZoneShape> shapes(size_t(zoneCount), ZoneShape{});
    std::vector<ZoneShape*> zones;
    std::vector<Participant> people;
    std::vector<float> radii;
    for (ZoneShape& z : shapes) {
      // Apart from each other, as free spots are.
      Vec2 c;
      float r = 0.0f;
      for (int attempt = 0; attempt < 200; ++attempt) {
        c = Vec2(Random::Range(-45.0f, 45.0f), Random::Range(-45.0f, 45.0f));
        r = Random::Range(5.0f, 12.0f);
        bool apart = true;
        for (size_t k = 0; k < zones.size(); ++k)
          apart = apart && glm::distance(c, people[k].home) > r + radii[k] + 0.5f;
        if (apart) break;
      }
      std::vector<Vec2> circle;
      MakeZoneCircle(c, r, Random::Range(4.0f, 14.0f), circle);
      z.GenerateZoneMesh(circle);
      zones.push_back(&z);
      people.push_back({c});
      radii.push_back(r);
    }
    for (int t = 0; t < tripsPerRound; ++t) {
      const int who = Random::Range(0, zoneCount);
      ZoneShape& own = *zones[size_t(who)];
      if (own.IsDestroyed) continue;
      if (!MeshUtils::IsPointInside(people[size_t(who)].home, own.zonePoints))
        people[size_t(who)].home = own.zonePoints[0] * 0.999f + own.zonePoints[own.zonePoints.size() / 2] * 0.001f;
      TripSettings settings;
      const float turns[] = {1.5f, 3.0f, 7.0f};
      settings.wanderTurn = turns[Random::Range(0, 3)];
      settings.maxOut = Random::Range(0.5f, 5.0f);
      settings.giveUp = 20.0f;
      settings.stepsOverHomeReachIt = asInAMatch;
      TripSimulator sim(settings);
      const int target = Random::Range(0, zoneCount);
      const bool aim = target != who && Random::value() < 0.6f;
      Trip trip = sim.Drive(zones, who, people[size_t(who)].home, Random::Range(-3.14f, 3.14f), aim,
                            shapes[size_t(target)].zonePoints[0]);
      ++trips;
      if (!trip.cameHome) {
        own.ReinitPlayerExitPosition();
        continue;
      }
      if (Random::value() < 0.3f && !asInAMatch) {
        Graze(trip.points, zones, 0.4f);
        ++grazed;
      }
      bool crossesItself = false;
      for (size_t i = 0; i + 2 < trip.points.size(); ++i)
        for (size_t j = i + 2; j + 1 < trip.points.size(); ++j)
          if (MathUtils::SegmentIntersects(trip.points[i], trip.points[i + 1], trip.points[j], trip.points[j + 1])) {
            ++selfCrossing;
            crossesItself = true;
            i = trip.points.size();
            break;
          }
      if (crossesItself && asInAMatch) {  // it burns: no capture
        own.ReinitPlayerExitPosition();
        continue;
      }
      // Victims' owners: out on a trip of their own by some vertex, or at home.
      std::vector<ZoneOwner> owners(size_t(zoneCount), ZoneOwner{});
      for (int v = 0; v < zoneCount; ++v) {
        if (v == who) continue;
        ZoneShape& z = *zones[size_t(v)];
        z.ReinitPlayerExitPosition();
        if (Random::value() < 0.3f) {
          z.SetPlayerExitPosition(Vec3(z.zonePoints[size_t(Random::Range(0, int(z.zonePoints.size())))], 0.0f));
        } else {
          owners[size_t(v)] = {Random::value() > 0.05f, people[size_t(v)].home};
        }
      }
      std::vector<float> before;
      for (const ZoneShape* z : zones) before.push_back(z->GetMeshArea());
      std::vector<int> emptied;
      TripSimulator::ReturnHome(zones, who, trip, owners, &emptied);
      for (int v : emptied) zones[size_t(v)]->IsDestroyed = true;  // it dies with its owner
      deaths += int(emptied.size());
      ++captures;
      cuts += int(trip.zonesEntered.size());
      people[size_t(who)].home = trip.endPosition;

      {  // between the zones
        std::vector<std::span<const Vec2>> live;
        for (const ZoneShape* z : zones)
          if (!z->IsDestroyed) live.push_back(z->zonePoints);
        const TerritoryInvariant::Worst w = TerritoryInvariant::Measure(live, arena);
        worstOverlap = std::max(worstOverlap, w.overlap);
        worstOutside = std::max(worstOutside, w.outside);
        ++checks;
        if (w.overlap > kOverlapTolerance) ++overlapping;
        if (asInAMatch && w.outside > kOutsideTolerance && ++failures <= 10)
          ADD_FAILURE() << "round " << round << " trip " << t << ": " << w.outside << " units² outside the arena";
        for (const ZoneShape* z : zones) {
          if (z->IsDestroyed) continue;
          const double outline = TerritoryInvariant::Area(z->zonePoints), mesh = z->GetMeshArea();
          const double gap = std::fabs(outline - mesh) / std::max(outline, 1e-6);
          worstMeshGap = std::max(worstMeshGap, gap);
          ++meshChecks;
          if (gap > kMeshTolerance) ++meshOff;
        }
      }

      for (int v = 0; v < zoneCount; ++v) {
        if (zones[size_t(v)]->IsDestroyed) continue;
        std::string fault = Check(*zones[size_t(v)]);
        const float after = zones[size_t(v)]->GetMeshArea();
        if (v != who && after > before[size_t(v)]) {
          worstGrowth = std::max(worstGrowth, after - before[size_t(v)]);
          // A piece of a victim that crossed itself at a join may mesh that sliver it missed.
          if (after > before[size_t(v)] * (1.0f + 2e-4f) + 1e-4f)
            fault = "cut grew the victim from " + std::to_string(before[size_t(v)]) + " to " + std::to_string(after);
        }
        if (!fault.empty() && ++failures <= 10)
          ADD_FAILURE() << "round " << round << " trip " << t << " zone " << v << (v == who ? " (capturer)" : "")
                        << ": " << fault;
      }
    }
  }
  std::printf("property (%s): %d trips, %d captures (%d self-crossing, %d grazing), %d cuts, %d zones emptied, worst growth %.6f\n",
              asInAMatch ? "as in a match" : "wild", trips, captures, selfCrossing, grazed, cuts, deaths, worstGrowth);
  std::printf("property (%s): %d of %d checks with shared ground over %.0e units² (worst %.2e), worst outside the arena"
              " %.2e units², %d of %d meshes off their outline by over %.1f%% (worst %.2f%%)\n",
              asInAMatch ? "as in a match" : "wild", overlapping, checks, kOverlapTolerance, worstOverlap, worstOutside,
              meshOff, meshChecks, 100.0 * kMeshTolerance, 100.0 * worstMeshGap);
  std::printf("property log: %zu runs skipped as growing, %zu cuts kept back as growing, %zu out of range, %zu other\n",
              log.Count("run that leaves"), log.Count("outline kept"), log.Count("out of range"),
              log.lines.size() - log.Count("run that leaves") - log.Count("outline kept") - log.Count("out of range"));
  EXPECT_EQ(failures, 0);
  if (asInAMatch) {
    EXPECT_EQ(overlapping, 0) << "checks with shared ground";
    EXPECT_EQ(meshOff, 0) << "meshes off their outline";
  }
#ifdef VANTREL_VALIDATE
  EXPECT_EQ(log.Count("GEOMETRY:"), 0u) << "first: " << (log.Count("GEOMETRY:") ? *std::find_if(log.lines.begin(), log.lines.end(), [](const std::string& l) { return l.rfind("GEOMETRY:", 0) == 0; }) : "");
#endif
  EXPECT_GT(captures, rounds * tripsPerRound / 2);
  EXPECT_GT(cuts, rounds * tripsPerRound / 10);
}

TEST(GeometryProperty, TripsAsInAMatchLeaveNoSharedGround) { RandomTrips(true); }
TEST(GeometryProperty, WildTripsKeepEveryZoneATerritory) { RandomTrips(false); }
}  // namespace
