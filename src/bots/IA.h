// IA: the bot driver. Sits on every participant's object and acts only for bots: it chooses
// the point the participant steers towards; turning and moving there is the participant's.
//
// A route is a loop that starts on the bot's own outline, runs out 3 legs into the arena and
// comes back to its start (six waypoints, the last equal to the first), so a bot keeps closing
// trails. Each frame, in order:
//   plan a route when there is none -> look ahead (ray of 10) and sideways (two rays of 15 at
//   45 degrees) for the human's trail and hunt it -> follow the path service's corners towards
//   the current waypoint -> drop a waypoint within 2 units -> replan when the target has not
//   changed for 3 s of game time.
// - Routes around obstacles come from the scene's PathService, answered on a later frame. A
//   failed answer leaves the request flagged as pending, so the bot stops asking and heads
//   straight for its waypoints until a hunt's request is answered with a route.
// - Distances are arena units, times seconds of game time. Randomness is the game's Random.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Player;
class Zone;
struct Path;

class IA : public Component {
public:
  // Loop shapes, named after their first leg.
  enum Shape { Up = 1, Down = 2, Left = 3, Right = 4 };

  static constexpr float kLookAhead = 10;     // forward ray length
  static constexpr float kLookSide = 15;      // side ray length
  static constexpr float kReachDistance = 2;  // a waypoint or corner this close is reached
  static constexpr float kStuckSeconds = 3;   // an unchanged target this long is given up

  bool autopilot = false;  // drive the human too (headless demos, tests, benchmarks)

  void Start() override;   // binds _player and _zone
  void Update() override;  // the per-frame step above; the participant reads GetCurrentDestination

  Vec3 GetCurrentDestination() const { return _pointToReach; }
  void ChooseRandomDestinations();  // a new loop of a random shape and side; ends any hunt
  // The loop of `shape` from p0, the first leg bent to side s (+1 or -1); legs drawn from
  // _wanderDistance. Six points, the last equal to p0.
  std::vector<Vec3> BuildRoute(int shape, int s, Vec3 p0) const;
  // One point of a loop: the table row of `direct` for leg `nextPoint` (1-5) bent by
  // controlDirect; any other nextPoint returns origPoint.
  Vec3 ChooseNewRandomWorldDest(Vec3 origPoint, int direct, int controlDirect, int nextPoint) const;
  Vec3 ChooseRandomZoneDest() const;  // a point of the own outline, or near the bot without one
  void FindPath(Vec3 destination, bool forceBlock = false);  // forceBlock is not used
  void OnPathComplete(const Path& path);

  // State, readable by tests and the participant
  Ref<Player> _player;
  Ref<Zone> _zone;
  std::vector<Vec3> _waypoints;      // the route; [0] is the current waypoint, z = 0
  std::vector<Vec3> _waypointsPath;  // corners towards a waypoint; [0] is the next one
  Vec3 _pointToReach{0, 0, 0};
  bool _hunting = false;
  bool _computingPath = false;
  Vec3 lastTargetPoint{0, 0, 0};
  double lastTimeStartMove = 0;       // game seconds
  Vec2 _wanderDistance{3, 10};        // leg lengths, min and max

private:
  void Hunt(Vec2 h);
  void LookAhead(Vec2 at, Vec2 heading);
  void LookSideways(Vec2 at, Vec2 heading, Vec2 right);
  void FollowPath(Vec2 at);
  void CheckTimeout();

  std::vector<RaycastHit2D> _hits;  // reused ray buffer
};
