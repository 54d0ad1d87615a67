// Captures and cuts of seeded trips against Clipper.
//
// Capture: the new zone must be the old zone together with everything the trail encloses
// against it. Clipper's answer is the union of the old zone and the trail (as a knife-thin
// band from its first point, inside the zone, to where the participant was back inside),
// with the holes of that union filled: a hole is a region the trail closed off. The
// algorithm replaces the exit and entry vertices by the trail's ends, drops samples closer
// than 0.3, and the band adds length × 0.002: all of that moves the area by well under one
// square unit on these trips (the largest seen is 0.33), so the tolerance is 1 unit² plus
// 0.1 % of the area.
//
// Cut: the victim is split along the capturer's path and keeps its owner's piece. Clipper's
// answer is the piece of (victim − knife-thin band along the cutting points) that holds the
// owner (owner at home) or the vertex the owner left by (owner away); owners are placed at
// least 1 unit from the path so that the piece is not ambiguous. The run's ends snap to the
// nearest vertices and the last sample inside stands for the exit point: tolerance 1 unit²
// plus 0.2 %.
//
// Trips whose trail crosses itself are left out: in the game a trail that touches itself
// burns and a burning trail captures nothing, and with the loop's inside filled even-odd the
// oracle's union is not the game's answer. The property runs cover them for robustness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "ClipperOracle.h"
#include "LogCapture.h"
#include "geometry/MathUtils.h"
#include "geometry/MeshUtils.h"
#include "geometry/TripSimulator.h"
#include "geometry/ZoneCapture.h"
#include "platform/core/Random.h"

using namespace ClipperLib;

namespace {
bool CrossesItself(std::span<const Vec2> path) {
  for (size_t i = 0; i + 1 < path.size(); ++i)
    for (size_t j = i + 2; j + 1 < path.size(); ++j)
      if (MathUtils::SegmentIntersects(path[i], path[i + 1], path[j], path[j + 1])) return true;
  return false;
}

double FilledArea(const Paths& paths) {
  double a = 0.0;
  for (const Path& p : paths)
    if (ClipperLib::Area(p) > 0.0) a += ClipperLib::Area(p);
  return a / (ClipperOracle::kScale * ClipperOracle::kScale);
}

float DistanceToPath(std::span<const Vec2> path, Vec2 p) {
  float best = 1e30f;
  for (size_t i = 0; i + 1 < path.size(); ++i)
    best = std::min(best, glm::distance(p, MathUtils::PointOnSegment(path[i], path[i + 1], p)));
  return best;
}

TEST(ClipperOracle, CaptureIsTheUnionWithWhatTheTrailEncloses) {
  TripSettings settings;
  settings.wanderTurn = 2.0f;
  int used = 0, selfCrossing = 0, abandoned = 0;
  double worst = 0.0;
  for (int seed = 0; seed < 300; ++seed) {
    Random::InitState(1000 + uint64_t(seed));
    const Vec2 centre(Random::Range(-50.0f, 50.0f), Random::Range(-50.0f, 50.0f));
    std::vector<Vec2> circle;
    MakeZoneCircle(centre, Random::Range(8.0f, 15.0f), 10.0f, circle);
    ZoneShape home;
    home.GenerateZoneMesh(circle);
    ZoneShape* zones[] = {&home};
    TripSimulator sim(settings);
    // Half the zones have grown by a few captures first, so they are no longer convex.
    const int grow = seed % 2 ? Random::Range(1, 6) : 0;
    for (int g = 0; g < grow; ++g) {
      const Trip t = sim.Drive(zones, 0, centre, Random::Range(-3.0f, 3.0f));
      if (t.cameHome && !CrossesItself(t.points)) {
        TripSimulator::ReturnHome(zones, 0, t, {});
      } else {
        home.ReinitPlayerExitPosition();
      }
    }
    const std::vector<Vec2> old = home.zonePoints;
    const Trip trip = sim.Drive(zones, 0, centre, Random::Range(-3.0f, 3.0f));
    if (!trip.cameHome) {
      ++abandoned;
      home.ReinitPlayerExitPosition();
      continue;
    }
    if (CrossesItself(trip.points)) {
      ++selfCrossing;
      home.ReinitPlayerExitPosition();
      continue;
    }
    DrawZone(home, trip.points);

    std::vector<Vec2> knife = trip.points;
    knife.push_back(trip.endPosition);
    Clipper c;
    c.AddPath(ClipperOracle::ToPath(old), ptSubject, true);
    c.AddPaths(ClipperOracle::Band(knife, 0.001), ptClip, true);
    Paths u;
    c.Execute(ctUnion, u, pftNonZero, pftNonZero);
    const double expected = FilledArea(u);
    const double ours = home.GetMeshArea();
    EXPECT_NEAR(ours, expected, 1.0 + 1e-3 * expected) << "seed " << seed;
    EXPECT_NEAR(MathUtils::GetPolygonSurface(home.zonePoints), expected, 1.0 + 1e-3 * expected) << "seed " << seed;
    worst = std::max(worst, std::fabs(ours - expected));
    ++used;
  }
  std::printf("capture oracle: %d trips compared, %d self-crossing left out, %d abandoned, worst |error| %.3f\n",
              used, selfCrossing, abandoned, worst);
  EXPECT_GE(used, 200);
}

TEST(ClipperOracle, VictimKeepsTheOwnersPieceOfWhatTheCaptureLeaves) {
  TripSettings settings;
  settings.wanderTurn = 2.0f;
  settings.minOut = 0.8f;
  settings.maxOut = 2.5f;
  LogCapture log;
  int used = 0, selfCrossing = 0, missed = 0, ownerLost = 0;
  double worst = 0.0;
  for (int seed = 0; seed < 300; ++seed) {
    Random::InitState(5000 + uint64_t(seed));
    const Vec2 c(Random::Range(-30.0f, 30.0f), Random::Range(-30.0f, 30.0f));
    const float rh = Random::Range(8.0f, 12.0f), rv = Random::Range(6.0f, 12.0f);
    const float toward = Random::Range(-3.14f, 3.14f);
    const Vec2 cv = c + Vec2(std::cos(toward), std::sin(toward)) * (rh + rv + Random::Range(1.0f, 8.0f));
    std::vector<Vec2> circle;
    ZoneShape home, victim;
    MakeZoneCircle(c, rh, 10.0f, circle);
    home.GenerateZoneMesh(circle);
    MakeZoneCircle(cv, rv, 10.0f, circle);
    victim.GenerateZoneMesh(circle);
    ZoneShape* zones[] = {&home, &victim};
    TripSimulator sim(settings);
    const Trip trip = sim.Drive(zones, 0, c, toward + Random::Range(-0.3f, 0.3f), true, cv + (cv - c) * 0.6f);
    if (!trip.cameHome || trip.zonesEntered.empty()) {
      ++missed;
      continue;
    }
    if (CrossesItself(trip.points)) {
      ++selfCrossing;
      continue;
    }
    // The owner: at home somewhere inside, or out by a vertex; clear of the path either way.
    const bool ownerHome = seed % 2 == 0;
    ZoneOwner owners[2];
    Vec2 key(0.0f);
    bool placed = false;
    for (int attempt = 0; attempt < 50 && !placed; ++attempt) {
      if (ownerHome) {
        const float a = Random::Range(-3.14f, 3.14f);
        key = cv + Vec2(std::cos(a), std::sin(a)) * (rv * Random::Range(0.0f, 0.9f));
      } else {
        key = victim.zonePoints[size_t(Random::Range(0, int(victim.zonePoints.size())))];
      }
      placed = DistanceToPath(trip.route, key) > 1.0f;
    }
    if (!placed) {
      ++missed;
      continue;
    }
    if (ownerHome) {
      owners[1] = {true, key};
    } else {
      victim.SetPlayerExitPosition(Vec3(key, 0.0f));
    }
    const std::vector<Vec2> old = victim.zonePoints;
    const float before = victim.GetMeshArea();
    std::vector<int> emptied;
    TripSimulator::ReturnHome(zones, 0, trip, owners, &emptied);

    // Clipper's victim minus the new territory; the piece holding the owner (an exit vertex
    // lies on the piece's border, so it is stepped inwards), or else the largest.
    const Paths rest = ClipperOracle::Difference(old, Paths{ClipperOracle::ToPath(home.zonePoints)});
    const Vec2 probe = ownerHome ? key : key + (cv - key) * (0.3f / rv);
    double expected = ClipperOracle::AreaOfPieceHolding(rest, probe);
    if (expected == 0.0) {
      expected = ClipperOracle::LargestPieceArea(rest);
      ++ownerLost;
    }
    if (!emptied.empty()) {
      EXPECT_LT(expected, 0.05) << "seed " << seed << ": emptied, but Clipper leaves " << expected;
      ++used;
      continue;
    }
    const double ours = victim.GetMeshArea();
    EXPECT_NEAR(ours, expected, 0.01 + 1e-4 * expected) << "seed " << seed << (ownerHome ? " home" : " away");
    EXPECT_LE(ours, before + 1e-3f) << "seed " << seed;
    worst = std::max(worst, std::fabs(ours - expected));
    ++used;
  }
  std::printf("cut oracle: %d trips compared, %d self-crossing left out, %d missed the victim or had no clear owner spot, "
              "worst |error| %.4f; owner's piece captured in %d; %zu log lines\n",
              used, selfCrossing, missed, worst, ownerLost, log.lines.size());
  // None of these ordinary cuts needs the guard against growing the victim.
  EXPECT_EQ(log.Count("grow"), 0u);
  EXPECT_GE(used, 200);
}
}  // namespace
