// TripSimulator: seeded trips of one participant over plain zones, sampled the way a
// participant samples them: the capture trail (the last position before leaving, then one
// position every 0.04 s while away), the route (one position every 0.02 s, home and away),
// and the other zones entered on the way.
//
// The scenes that the geometry tests, benchmarks and the outline tool share; the game's own
// participants (match/) steer and sample through the scene runtime instead. Draws from the
// game's seeded generator (Random.h), so a seed gives the same trips everywhere.
#pragma once

#include <span>
#include <vector>

#include "geometry/OutlineIndex.h"
#include "geometry/CapturedGround.h"
#include "geometry/ZoneShape.h"

struct TripSettings {
  float speed = 15.0f;              // arena units per second
  float frameTime = 1.0f / 60.0f;   // seconds per step
  float arenaRadius = 100.0f;       // positions farther from the origin are pulled back
  float wanderTurn = 4.0f;          // largest turn rate while wandering, radians per second
  float homeTurn = 4.0f;            // turn rate while heading home, radians per second
  float minOut = 0.3f;              // seconds of wandering before turning home, drawn in [minOut, maxOut]
  float maxOut = 3.0f;
  float giveUp = 30.0f;             // seconds away after which the trip is abandoned
  // Home is reached also by a step that passes over it, as a participant's body (radius 0.3,
  // at most 0.32 a frame) cannot pass a spike of its own territory unnoticed; otherwise only a
  // position inside counts, and a trail can cross a thin spike of home between two steps.
  bool stepsOverHomeReachIt = false;
};

struct Trip {
  std::vector<Vec2> points;          // capture trail, as handed to DrawZone
  std::vector<Vec2> route;           // the way driven, for placing things on or off it
  std::vector<int> zonesEntered;     // indices of the other zones entered, first entry order
  Vec2 exitPosition{0.0f};           // last position inside before leaving
  Vec2 endPosition{0.0f};            // first position back inside
  bool cameHome = false;             // false: abandoned (no capture may follow)
};

class TripSimulator {
 public:
  explicit TripSimulator(TripSettings settings = {}) : _settings(settings) {}

  // Drives from `start` (inside zones[home]) at `heading` (radians) until the participant has
  // left home and come back, or gave up. While wandering it steers towards `aim` when
  // `useAim` (through other zones, say), else turns at random. Leaving home calls
  // SetPlayerExitPosition on zones[home], as a participant does. Zones are not changed
  // otherwise; null entries are skipped.
  Trip Drive(std::span<ZoneShape* const> zones, int home, Vec2 start, float heading, bool useAim = false,
             Vec2 aim = Vec2(0.0f));

  // A whole return home: DrawZone on zones[home], then every other zone loses the ground the
  // new outline takes (TakeCapturedGround; the zones entered first), with owners[i] standing
  // for zone i's owner, then ReinitPlayerExitPosition. Zones left with nothing are listed in
  // `emptied` (their outlines untouched; the caller lets them die). Needs trip.cameHome.
  static void ReturnHome(std::span<ZoneShape* const> zones, int home, const Trip& trip,
                         std::span<const ZoneOwner> owners, std::vector<int>* emptied = nullptr);

  const TripSettings& settings() const { return _settings; }

 private:
  bool Inside(std::span<ZoneShape* const> zones, size_t i, Vec2 p);

  TripSettings _settings;
  std::vector<OutlineIndex> _index;      // one per zone, rebuilt when its revision moves
  std::vector<uint32_t> _indexRevision;
  std::vector<const ZoneShape*> _indexZone;
};
