// Property runs: many thousands of seeded trips over arenas of several zones, with tight
// self-crossing loops, trails and cutting points snapped onto outline vertices (grazing), trips
// aimed through other zones, and owners at home or out. After every return home each zone
// must still be a territory: at least 3 finite points, a mesh whose indices fit and whose area
// is finite, and no cut may have grown its victim.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <string>

#include "LogCapture.h"
#include "geometry/MathUtils.h"
#include "geometry/MeshUtils.h"
#include "geometry/TripSimulator.h"
#include "geometry/ZoneCut.h"
#include "platform/core/Random.h"

namespace {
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
    // Sliver triangles of collinear points may come out either way by rounding.
    const float cross = glm::cross(b - a, c - a).z;
    if (cross > 1e-4f * glm::length(b - a) * glm::length(c - a)) return "triangle facing +z";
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

TEST(GeometryProperty, RandomTripsKeepEveryZoneATerritory) {
  LogCapture log;  // bad input is logged, not printed; the line count is reported below
#ifdef VANTREL_VALIDATE
  const int rounds = 16, tripsPerRound = 250;  // the checked, sanitized build is some twenty times slower
#else
  const int rounds = 40, tripsPerRound = 250;
#endif
  int trips = 0, captures = 0, cuts = 0, selfCrossing = 0, grazed = 0, failures = 0;
  float worstGrowth = 0.0f;
  for (int round = 0; round < rounds; ++round) {
    Random::InitState(777 + uint64_t(round));
    const int zoneCount = Random::Range(3, 8);
    std::vector<ZoneShape> shapes(size_t(zoneCount), ZoneShape{});
    std::vector<ZoneShape*> zones;
    std::vector<Participant> people;
    for (ZoneShape& z : shapes) {
      const Vec2 c(Random::Range(-45.0f, 45.0f), Random::Range(-45.0f, 45.0f));
      std::vector<Vec2> circle;
      MakeZoneCircle(c, Random::Range(5.0f, 12.0f), Random::Range(4.0f, 14.0f), circle);
      z.GenerateZoneMesh(circle);
      zones.push_back(&z);
      people.push_back({c});
    }
    for (int t = 0; t < tripsPerRound; ++t) {
      const int who = Random::Range(0, zoneCount);
      ZoneShape& own = *zones[size_t(who)];
      if (!MeshUtils::IsPointInside(people[size_t(who)].home, own.zonePoints))
        people[size_t(who)].home = own.zonePoints[0] * 0.999f + own.zonePoints[own.zonePoints.size() / 2] * 0.001f;
      TripSettings settings;
      const float turns[] = {1.5f, 3.0f, 7.0f};
      settings.wanderTurn = turns[Random::Range(0, 3)];
      settings.maxOut = Random::Range(0.5f, 5.0f);
      settings.giveUp = 20.0f;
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
      if (Random::value() < 0.3f) {
        Graze(trip.points, zones, 0.4f);
        Graze(trip.cuttingPoints, zones, 0.4f);
        ++grazed;
      }
      for (size_t i = 0; i + 2 < trip.points.size(); ++i)
        for (size_t j = i + 2; j + 1 < trip.points.size(); ++j)
          if (MathUtils::SegmentIntersects(trip.points[i], trip.points[i + 1], trip.points[j], trip.points[j + 1])) {
            ++selfCrossing;
            i = trip.points.size();
            break;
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
      TripSimulator::ReturnHome(zones, who, trip, owners);
      ++captures;
      cuts += int(trip.zonesEntered.size());
      people[size_t(who)].home = trip.endPosition;

      for (int v = 0; v < zoneCount; ++v) {
        std::string fault = Check(*zones[size_t(v)]);
        const float after = zones[size_t(v)]->GetMeshArea();
        if (v != who && after > before[size_t(v)]) {
          worstGrowth = std::max(worstGrowth, after - before[size_t(v)]);
          if (after > before[size_t(v)] * (1.0f + 1e-5f) + 1e-4f)
            fault = "cut grew the victim from " + std::to_string(before[size_t(v)]) + " to " + std::to_string(after);
        }
        if (!fault.empty() && ++failures <= 10)
          ADD_FAILURE() << "round " << round << " trip " << t << " zone " << v << (v == who ? " (capturer)" : "")
                        << ": " << fault;
      }
    }
  }
  std::printf("property: %d trips, %d captures (%d self-crossing, %d grazing), %d cuts, worst growth %.6f\n", trips,
              captures, selfCrossing, grazed, cuts, worstGrowth);
  std::printf("property log: %zu runs skipped as growing, %zu cuts kept back as growing, %zu out of range, %zu other\n",
              log.Count("run that leaves"), log.Count("outline kept"), log.Count("out of range"),
              log.lines.size() - log.Count("run that leaves") - log.Count("outline kept") - log.Count("out of range"));
  EXPECT_EQ(failures, 0);
#ifdef VANTREL_VALIDATE
  EXPECT_EQ(log.Count("GEOMETRY:"), 0u) << "first: " << (log.Count("GEOMETRY:") ? *std::find_if(log.lines.begin(), log.lines.end(), [](const std::string& l) { return l.rfind("GEOMETRY:", 0) == 0; }) : "");
#endif
  EXPECT_GT(captures, rounds * tripsPerRound / 2);
  EXPECT_GT(cuts, rounds * tripsPerRound / 10);
}
}  // namespace
