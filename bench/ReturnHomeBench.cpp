// ReturnHome: the geometry of one return home, ours beside Clipper on the same polygons.
//
// The capturer's zone is bench/data's 2 000-vertex territory; its trip out and back (a seeded
// TripSimulator drive of about 200 trail points) runs through three other zones (default
// circles of 126 vertices, placed on the path where it is clear of the capturer's zone), each
// with its owner at home away from the path. A fourth, smaller zone lies inside the loop
// without being entered, and four more stand apart from it all.
//   ReturnHome/Vantrel: DrawZone on the capturer (two candidate outlines, one rebuilt mesh),
//     then every other zone loses the ground the new outline takes (TakeCapturedGround: the
//     difference, the piece kept and its rebuilt mesh for the three crossed, nothing left for
//     the enclosed one, nothing to do for the four apart), then the polygon colliders of the
//     territories that changed take their new points (edge bins rebuilt).
//   ReturnHome/Clipper: Clipper's union of the zone and the trail's polygon, then, for every
//     other zone whose box meets the union's, the difference of that zone and the union;
//     inputs converted to Clipper's integer points beforehand, outside the timing; no
//     triangulation.
#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "GeometryOutlines.h"
#include "geometry/MathUtils.h"
#include "geometry/MeshUtils.h"
#include "geometry/TripSimulator.h"
#include "geometry/ZoneCapture.h"
#include "geometry/CapturedGround.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

struct Scene {
  ZoneShape capturer;            // at the moment of coming home: exit recorded
  std::vector<ZoneShape> victims;
  std::vector<ZoneOwner> owners;
  Trip trip;
  bool ok = false;
};

bool CrossesItself(const std::vector<Vec2>& path) {
  for (size_t i = 0; i + 1 < path.size(); ++i)
    for (size_t j = i + 2; j + 1 < path.size(); ++j)
      if (MathUtils::SegmentIntersects(path[i], path[i + 1], path[j], path[j + 1])) return true;
  return false;
}

float DistanceTo(const std::vector<Vec2>& pts, Vec2 p) {
  float best = 1e30f;
  for (const Vec2& q : pts) best = std::min(best, glm::distance(p, q));
  return best;
}

const Scene& TheScene() {
  static const Scene scene = [] {
    Scene s;
    const std::vector<Vec2> outline = LoadBenchOutline(2000);
    if (outline.empty()) return s;
    for (uint64_t seed = 1; seed < 500 && !s.ok; ++seed) {
      Random::InitState(seed);
      ZoneShape home;
      home.GenerateZoneMesh(outline);
      // Start inside: the middle of the first triangle.
      const MeshData& m = home.mesh;
      const Vec3 start = (m.vertices[m.indices[0]] + m.vertices[m.indices[1]] + m.vertices[m.indices[2]]) / 3.0f;
      TripSettings settings;
      settings.wanderTurn = 1.0f;
      settings.minOut = settings.maxOut = 7.0f;
      settings.arenaRadius = 400.0f;
      TripSimulator sim(settings);
      ZoneShape* zones[] = {&home};
      Trip trip = sim.Drive(zones, 0, Vec2(start), Random::Range(-3.14f, 3.14f));
      if (!trip.cameHome || trip.points.size() < 190 || trip.points.size() > 210 || CrossesItself(trip.points)) continue;
      // Three victims centred on the path, clear of the zone and of each other.
      std::vector<ZoneShape> victims;
      std::vector<ZoneOwner> owners;
      std::vector<Vec2> centres;
      auto addZone = [&](Vec2 c, float radius, Vec2 ownerAt) {
        std::vector<Vec2> circle;
        MakeZoneCircle(c, radius, 10.0f, circle);
        ZoneShape v;
        v.GenerateZoneMesh(circle);
        victims.push_back(v);
        owners.push_back({true, ownerAt});
        centres.push_back(c);
      };
      const std::vector<Vec2>& cp = trip.route;
      for (float f : {0.3f, 0.5f, 0.7f}) {
        const Vec2 c = cp[size_t(f * float(cp.size()))];
        if (DistanceTo(outline, c) < 11.0f) break;
        bool apart = true;
        for (const Vec2& o : centres) apart = apart && glm::distance(o, c) > 17.0f;
        if (!apart) break;
        // The owner stands 5 to one side of the path, inside the victim.
        const size_t k = size_t(f * float(cp.size()));
        const Vec2 dir = glm::normalize(cp[k + 1] - cp[k - 1]);
        const Vec2 ownerAt = c + Vec2(-dir.y, dir.x) * 5.0f;
        if (DistanceTo(cp, ownerAt) < 2.0f) break;
        addZone(c, 8.0f, ownerAt);
      }
      if (victims.size() != 3) continue;
      // One inside the loop, clear of the path; four apart from everything.
      {
        ZoneShape grown = home;
        DrawZone(grown, trip.points);
        Vec2 lo = trip.points[0], hi = trip.points[0];
        for (const Vec2& p : trip.points) {
          lo = glm::min(lo, p);
          hi = glm::max(hi, p);
        }
        bool enclosed = false;
        for (float fy = 0.1f; fy < 0.95f && !enclosed; fy += 0.05f)
          for (float fx = 0.1f; fx < 0.95f && !enclosed; fx += 0.05f) {
            const Vec2 c = lo + (hi - lo) * Vec2(fx, fy);
            if (!MeshUtils::IsPointInside(c, grown.zonePoints) || MeshUtils::IsPointInside(c, home.zonePoints)) continue;
            bool clear = DistanceTo(cp, c) > 4.0f && DistanceTo(outline, c) > 4.0f;
            for (const Vec2& o : centres) clear = clear && glm::distance(o, c) > 12.0f;
            if (!clear) continue;
            addZone(c, 2.5f, c);
            enclosed = true;
          }
        if (!enclosed) continue;
        int apart = 0;
        for (int k = 0; k < 400 && apart < 4; ++k) {
          const Vec2 c(Random::Range(-150.0f, 150.0f), Random::Range(-150.0f, 150.0f));
          if (MeshUtils::IsPointInside(c, grown.zonePoints) || DistanceTo(grown.zonePoints, c) < 12.0f) continue;
          bool clear = true;
          for (const Vec2& o : centres) clear = clear && glm::distance(o, c) > 20.0f;
          if (!clear) continue;
          addZone(c, 8.0f, c);
          ++apart;
        }
        if (apart < 4) continue;
      }
      // Only a scene where the capture grows the zone, the three crossed lose a piece and the
      // enclosed one is left with nothing will do.
      {
        ZoneShape grown = home;
        std::vector<ZoneShape> cut = victims;
        DrawZone(grown, trip.points);
        bool ok = grown.GetMeshArea() > home.GetMeshArea();
        for (size_t i = 0; i < cut.size(); ++i) {
          const GroundLoss loss = TakeCapturedGround(cut[i], grown, owners[i]);
          if (i < 3) ok = ok && loss == GroundLoss::Cut && cut[i].GetMeshArea() < 0.9f * victims[i].GetMeshArea();
          else if (i == 3) ok = ok && loss == GroundLoss::Emptied;
          else ok = ok && loss == GroundLoss::None;
        }
        if (!ok) continue;
      }
      s.capturer = home;
      s.victims = victims;
      s.owners = owners;
      s.trip = trip;
      s.ok = true;
    }
    return s;
  }();
  return scene;
}

ClipperLib::Path ToPath(const std::vector<Vec2>& outline) {
  ClipperLib::Path path;
  path.reserve(outline.size());
  for (const Vec2& p : outline) path.emplace_back(ClipperLib::cInt(std::llround(p.x * 1e4)), ClipperLib::cInt(std::llround(p.y * 1e4)));
  return path;
}

void ReturnHome_Vantrel(benchmark::State& state) {
  const Scene& s = TheScene();
  if (!s.ok) {
    state.SkipWithError("no scene (bench/data/outline_2000.txt missing?)");
    return;
  }
  ZoneShape capturer = s.capturer;
  std::vector<ZoneShape> victims = s.victims;
  size_t vertices = 0;
  // The territories' trigger colliders, as the zones keep them.
  PhysicsWorld world;
  std::vector<int> colliders;
  for (uint32_t i = 0; i <= victims.size(); ++i) {
    colliders.push_back(world.CreateCollider(i));
    world.SetTrigger(colliders.back(), true);
  }
  auto setCollider = [&](int id, const std::vector<Vec2>& outline) {
    const int sizes[] = {int(outline.size())};
    world.SetPolygon(id, outline, sizes);
  };
  setCollider(colliders[0], capturer.zonePoints);
  for (size_t i = 0; i < victims.size(); ++i) setCollider(colliders[i + 1], victims[i].zonePoints);
  world.Refresh();
  for (auto _ : state) {
    state.PauseTiming();
    capturer.zonePoints = s.capturer.zonePoints;
    capturer._indexExit = s.capturer._indexExit;
    capturer._playerExitPosition = s.capturer._playerExitPosition;
    for (size_t i = 0; i < victims.size(); ++i) victims[i] = s.victims[i];
    state.ResumeTiming();
    DrawZone(capturer, s.trip.points);
    for (size_t i = 0; i < victims.size(); ++i) {
      const uint32_t was = victims[i].revision;
      TakeCapturedGround(victims[i], capturer, s.owners[i]);
      if (victims[i].revision != was) setCollider(colliders[i + 1], victims[i].zonePoints);
    }
    setCollider(colliders[0], capturer.zonePoints);
    world.Refresh();
    vertices = capturer.zonePoints.size();
    benchmark::DoNotOptimize(capturer.mesh.indices.data());
    benchmark::DoNotOptimize(victims.back().mesh.indices.data());
  }
  state.counters["zone_vertices"] = double(vertices);
  state.counters["trail_points"] = double(s.trip.points.size());
  state.counters["route_points"] = double(s.trip.route.size());
}

void ReturnHome_Clipper(benchmark::State& state) {
  const Scene& s = TheScene();
  if (!s.ok) {
    state.SkipWithError("no scene (bench/data/outline_2000.txt missing?)");
    return;
  }
  std::vector<Vec2> trail = s.trip.points;
  trail.push_back(s.trip.endPosition);
  const ClipperLib::Path zone = ToPath(s.capturer.zonePoints), trailPath = ToPath(trail);
  std::vector<ClipperLib::Path> victims;
  std::vector<ClipperLib::IntRect> boxes;
  for (const ZoneShape& v : s.victims) {
    victims.push_back(ToPath(v.zonePoints));
    ClipperLib::Clipper probe;
    probe.AddPath(victims.back(), ClipperLib::ptSubject, true);
    boxes.push_back(probe.GetBounds());
  }
  for (auto _ : state) {
    ClipperLib::Clipper u;
    u.AddPath(zone, ClipperLib::ptSubject, true);
    u.AddPath(trailPath, ClipperLib::ptClip, true);
    ClipperLib::Paths captured;
    u.Execute(ClipperLib::ctUnion, captured, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ClipperLib::IntRect box{captured[0][0].X, captured[0][0].Y, captured[0][0].X, captured[0][0].Y};
    for (const ClipperLib::Path& path : captured)
      for (const ClipperLib::IntPoint& q : path) {
        box.left = std::min(box.left, q.X);
        box.right = std::max(box.right, q.X);
        box.top = std::min(box.top, q.Y);
        box.bottom = std::max(box.bottom, q.Y);
      }
    for (size_t i = 0; i < victims.size(); ++i) {
      const ClipperLib::IntRect& b = boxes[i];
      if (b.right < box.left || box.right < b.left || b.bottom < box.top || box.bottom < b.top) continue;
      ClipperLib::Clipper d;
      d.AddPath(victims[i], ClipperLib::ptSubject, true);
      d.AddPaths(captured, ClipperLib::ptClip, true);
      ClipperLib::Paths rest;
      d.Execute(ClipperLib::ctDifference, rest, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      benchmark::DoNotOptimize(rest.data());
    }
    benchmark::DoNotOptimize(captured.data());
  }
}

}  // namespace

BENCHMARK(ReturnHome_Vantrel)->Name("ReturnHome/Vantrel")->Unit(benchmark::kMicrosecond);
BENCHMARK(ReturnHome_Clipper)->Name("ReturnHome/Clipper")->Unit(benchmark::kMicrosecond);
