#include "bots/IA.h"

#include "match/Player.h"
#include "match/TrailCollider.h"
#include "match/Zone.h"
#include "platform/core/Random.h"
#include "platform/path/PathService.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Scene.h"

namespace {
constexpr int kHumanOwner = 1;
constexpr float kSameTargetSq = 1e-10f;   // squared distance under which two targets are one
constexpr float kNoOutlineSpread = 5;     // without an outline, a loop starts this near the bot

Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

// The trail marker of a hit, or none when the collider is not a trail.
const TrailCollider* TrailOf(const RaycastHit2D& hit) {
  GameObject& o = hit.collider->gameObject();
  return o.CompareTag("TrailCollider") ? o.GetComponent<TrailCollider>() : nullptr;
}
}  // namespace

void IA::Start() {
  _player = gameObject().GetComponent<Player>();
  if (_player) _zone = _player->_zone;
}

void IA::Update() {
  Player* player = _player.get();
  if (!player || (!player->IsIA && !autopilot)) return;
  const Vec3 position = transform().position();
  const Vec2 at = Flat(position);

  if (_waypoints.empty()) ChooseRandomDestinations();

  const Vec2 heading = Flat(transform().up());
  LookAhead(at, heading);
  if (!_hunting) LookSideways(at, heading, Flat(transform().right()));

  FollowPath(at);

  if (!_waypoints.empty() && glm::distance(at, Flat(_waypoints[0])) < kReachDistance) {
    _waypoints.erase(_waypoints.begin());
    _waypointsPath.clear();
    _hunting = false;
  }

  CheckTimeout();
}

void IA::LookAhead(Vec2 at, Vec2 heading) {
  Physics2D::RaycastAll(at, heading, kLookAhead, Physics2D::AllLayers, _hits);
  for (const RaycastHit2D& hit : _hits) {
    const TrailCollider* trail = TrailOf(hit);
    if (!trail) continue;
    // The first trail ahead hides whatever lies behind it, the human's trail included.
    if (trail->OwnerID == kHumanOwner && trail->OwnerID != _player->OwnerID && !_hunting) Hunt(hit.point);
    return;
  }
}

void IA::LookSideways(Vec2 at, Vec2 heading, Vec2 right) {
  for (const Vec2 direction : {right + heading, -right + heading}) {
    Physics2D::RaycastAll(at, direction, kLookSide, Physics2D::AllLayers, _hits);
    // Every sighting retargets and asks for a route; the last one seen wins.
    for (const RaycastHit2D& hit : _hits)
      if (const TrailCollider* trail = TrailOf(hit);
          trail && trail->OwnerID == kHumanOwner && trail->OwnerID != _player->OwnerID)
        Hunt(hit.point);
  }
}

void IA::Hunt(Vec2 h) {
  const Vec3 target(h, 0);
  // The rest of the route stays: after the hunt the bot goes on with its loop.
  if (_waypoints.empty()) _waypoints.push_back(target);
  else _waypoints[0] = target;
  FindPath(target);
  _hunting = true;
}

void IA::FollowPath(Vec2 at) {
  if (!_waypointsPath.empty()) {
    _pointToReach = _waypointsPath[0];
    if (glm::distance(at, Flat(_waypointsPath[0])) < kReachDistance) _waypointsPath.erase(_waypointsPath.begin());
    return;
  }
  if (_waypoints.empty()) return;
  if (!_computingPath) FindPath(_waypoints[0]);
  _pointToReach = _waypoints[0];
}

void IA::CheckTimeout() {
  const Vec3 d = _pointToReach - lastTargetPoint;
  if (glm::dot(d, d) < kSameTargetSq) {
    if (Time::time - lastTimeStartMove >= kStuckSeconds) {
      ChooseRandomDestinations();
      lastTimeStartMove = Time::time;
    }
    return;
  }
  lastTargetPoint = _pointToReach;
  lastTimeStartMove = Time::time;
}

void IA::ChooseRandomDestinations() {
  const int shape = Random::Range(int(Up), int(Right) + 1);
  const int s = Random::Range(0, 2) == 0 ? 1 : -1;
  _waypoints = BuildRoute(shape, s, ChooseRandomZoneDest());
  _waypointsPath.clear();
  _hunting = false;
}

std::vector<Vec3> IA::BuildRoute(int shape, int s, Vec3 p0) const {
  // The side each leg bends to, per shape; the first leg's side is the random one.
  static constexpr int kBend[5][4] = {{0, 0, 0, 0}, {0, 1, -1, -1}, {0, -1, 1, 1}, {0, 1, 1, 1}, {0, -1, -1, -1}};
  const int row = shape >= Up && shape <= Right ? shape : 0;
  std::vector<Vec3> route;
  route.reserve(6);
  p0.z = 0;
  route.push_back(p0);
  for (int leg = 1; leg <= 4; ++leg) {
    const int c = leg == 1 ? s : kBend[row][leg - 1];
    route.push_back(ChooseNewRandomWorldDest(route.back(), shape, c, leg));
  }
  route.push_back(p0);
  return route;
}

Vec3 IA::ChooseNewRandomWorldDest(Vec3 origPoint, int direct, int controlDirect, int nextPoint) const {
  if (nextPoint < 1 || nextPoint > 4) return origPoint;
  const float c = float(controlDirect);
  // Each leg's two lengths are drawn anew, the one for x first.
  const float rx = Random::Range(_wanderDistance.x, _wanderDistance.y);
  const float ry = Random::Range(_wanderDistance.x, _wanderDistance.y);
  const float x = origPoint.x, y = origPoint.y;
  const bool outward = nextPoint <= 2;
  switch (direct) {
    case Up: return outward ? Vec3(x + c * rx, y + ry, 0) : Vec3(x + rx, y + c * ry, 0);
    case Down: return outward ? Vec3(x + c * rx, y - ry, 0) : Vec3(x - rx, y + c * ry, 0);
    case Left: return outward ? Vec3(x - rx, y + c * ry, 0) : Vec3(x + rx, y + c * ry, 0);
    case Right: return outward ? Vec3(x + rx, y + c * ry, 0) : Vec3(x - rx, y + c * ry, 0);
    default: return origPoint;
  }
}

Vec3 IA::ChooseRandomZoneDest() const {
  if (Zone* zone = _zone.get(); zone && !zone->GetPoints().empty()) {
    const std::vector<Vec2>& outline = zone->GetPoints();
    return Vec3(outline[size_t(Random::Range(0, int(outline.size())))], 0);
  }
  const Vec3 p = transform().position();
  const float a = Random::Range(0.0f, kNoOutlineSpread) * (Random::Range(0, 2) == 0 ? 1.0f : -1.0f);
  const float b = Random::Range(0.0f, kNoOutlineSpread) * (Random::Range(0, 2) == 0 ? 1.0f : -1.0f);
  return Vec3(p.x + a, p.y + b, 0);
}

void IA::FindPath(Vec3 destination, bool /*forceBlock*/) {
  _computingPath = true;
  Ref<IA> self = this;
  scene().System<PathService>().StartPath(transform().position(), destination, [self](const Path& path) {
    if (self) self->OnPathComplete(path);
  }, this);
}

void IA::OnPathComplete(const Path& path) {
  // A failed route keeps _computingPath set on purpose: see the header.
  if (path.error) return;
  _computingPath = false;
  _waypointsPath = path.vectorPath;
}
