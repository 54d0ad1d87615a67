#include "geometry/TripSimulator.h"

#include <algorithm>
#include <cmath>

#include "geometry/CapturedGround.h"
#include "geometry/ZoneCapture.h"
#include "platform/core/Random.h"
#include "platform/core/Trig.h"

namespace {
float WrapAngle(float a) {
  while (a > float(M_PI)) a -= 2.0f * float(M_PI);
  while (a < -float(M_PI)) a += 2.0f * float(M_PI);
  return a;
}

// Turns `heading` towards the direction of `to`, by at most `maxStep` radians.
float SteerTowards(float heading, Vec2 from, Vec2 to, float maxStep) {
  const Vec2 d = to - from;
  if (d.x == 0.0f && d.y == 0.0f) return heading;
  const float delta = WrapAngle(Trig::Atan2(d.y, d.x) - heading);
  return heading + std::clamp(delta, -maxStep, maxStep);
}
}  // namespace

bool TripSimulator::Inside(std::span<ZoneShape* const> zones, size_t i, Vec2 p) {
  const ZoneShape* z = zones[i];
  if (z == nullptr || z->IsDestroyed) return false;
  if (_index.size() < zones.size()) {
    _index.resize(zones.size());
    _indexRevision.resize(zones.size(), 0);
    _indexZone.resize(zones.size(), nullptr);
  }
  // The index reads the outline in place, so it is rebuilt whenever the outline may have moved.
  if (_indexZone[i] != z || _indexRevision[i] != z->revision || _indexZone[i] == nullptr) {
    _index[i].Build(z->zonePoints);
    _indexZone[i] = z;
    _indexRevision[i] = z->revision;
  }
  return _index[i].IsInside(p);
}

Trip TripSimulator::Drive(std::span<ZoneShape* const> zones, int home, Vec2 start, float heading, bool useAim,
                          Vec2 aim) {
  const TripSettings& s = _settings;
  // Outlines may have been replaced since the last trip without their revision moving (a
  // copied zone, a test editing points): start from fresh indices.
  _indexZone.assign(zones.size(), nullptr);
  Trip trip;
  Vec2 pos = start, lastPos = start;
  bool away = false;
  std::vector<bool> inOther(zones.size(), false);
  float trailClock = 0.0f, routeClock = 0.0f, outClock = 0.0f;
  float turnRate = 0.0f, turnClock = 0.0f;
  const float wander = Random::Range(s.minOut, s.maxOut);
  bool headingHome = false;
  Vec2 homeTarget(0.0f);
  const int maxSteps = int((s.giveUp + 60.0f) / s.frameTime);
  ZoneShape& own = *zones[size_t(home)];

  for (int step = 0; step < maxSteps; ++step) {
    // Move (the physics step), then the trigger changes it causes.
    const float dt = s.frameTime;
    pos += Vec2(Trig::Cos(heading), Trig::Sin(heading)) * (s.speed * dt);
    const float r = glm::length(pos);
    if (r > s.arenaRadius) pos *= s.arenaRadius / r;

    bool atHome = Inside(zones, size_t(home), pos);
    Vec2 hit;
    if (!atHome && away && s.stepsOverHomeReachIt && !own.IsDestroyed) atHome = _index[size_t(home)].FirstHit(lastPos, pos, hit);
    if (!away && !atHome) {
      away = true;
      trip.points.push_back(lastPos);
      trip.exitPosition = lastPos;
      own.SetPlayerExitPosition(Vec3(lastPos, 0.0f));
    } else if (away && atHome) {
      trip.cameHome = true;
      trip.endPosition = pos;
      return trip;
    }
    for (size_t i = 0; i < zones.size(); ++i) {
      if (int(i) == home) continue;
      const bool in = Inside(zones, i, pos);
      if (in && !inOther[i] &&
          std::find(trip.zonesEntered.begin(), trip.zonesEntered.end(), int(i)) == trip.zonesEntered.end())
        trip.zonesEntered.push_back(int(i));
      inOther[i] = in;
    }

    // Steer: wander (or aim) for a while, then head back to a point of home.
    if (away) outClock += dt;
    if (away && !headingHome && outClock > wander) {
      headingHome = true;
      const auto& z = own.zonePoints;
      homeTarget = z[size_t(Random::Range(0, int(z.size())))];
    }
    if (headingHome) {
      // Close to the chosen point but still out: make for the nearest vertex, turning harder
      // the longer the trip takes, so no trip circles a point for ever.
      if (glm::distance(pos, homeTarget) < 3.0f) homeTarget = own.zonePoints[size_t(GetNearestIndex(own.zonePoints, pos))];
      const float urgency = 1.0f + outClock / 4.0f;
      heading = SteerTowards(heading, pos, homeTarget, s.homeTurn * urgency * dt);
    } else if (useAim && glm::distance(pos, aim) > 2.0f) {
      heading = SteerTowards(heading, pos, aim, s.wanderTurn * dt);
    } else {
      turnClock -= dt;
      if (turnClock <= 0.0f) {
        turnRate = Random::Range(-s.wanderTurn, s.wanderTurn);
        turnClock = Random::Range(0.2f, 1.0f);
      }
      heading += turnRate * dt;
    }
    if (away && outClock > s.giveUp) break;

    // Sample as a participant does.
    routeClock += dt;
    if (routeClock > 0.02f) {
      trip.route.push_back(pos);
      routeClock = 0.0f;
    }
    if (away) {
      trailClock += dt;
      if (trailClock > 0.04f) {
        trip.points.push_back(pos);
        trailClock = 0.0f;
      }
    }
    lastPos = pos;
  }
  trip.endPosition = pos;
  return trip;
}

void TripSimulator::ReturnHome(std::span<ZoneShape* const> zones, int home, const Trip& trip,
                               std::span<const ZoneOwner> owners, std::vector<int>* emptied) {
  ZoneShape& own = *zones[size_t(home)];
  DrawZone(own, trip.points);
  // The zones entered first, in the order entered, then every other one.
  auto take = [&](size_t v) {
    ZoneShape* victim = zones[v];
    if (victim == nullptr || victim->IsDestroyed || int(v) == home) return;
    const GroundLoss loss = TakeCapturedGround(*victim, own, v < owners.size() ? owners[v] : ZoneOwner{});
    if (loss == GroundLoss::Emptied && emptied) emptied->push_back(int(v));
  };
  for (int v : trip.zonesEntered) take(size_t(v));
  for (size_t v = 0; v < zones.size(); ++v)
    if (std::find(trip.zonesEntered.begin(), trip.zonesEntered.end(), int(v)) == trip.zonesEntered.end()) take(v);
  own.ReinitPlayerExitPosition();
}
