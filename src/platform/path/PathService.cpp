/*
 * Answers route requests on a later frame and keeps the grid in step with the scene's colliders.
 * Scan and UpdateGraphs both go through Evaluate, which asks the physics about each node in a
 * range. StartPath queues a request, and Step runs the search and makes the completion call.
 */
#include "platform/path/PathService.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

PathService::PathService(Scene& scene) : SceneSystem(scene) {}

void PathService::Resize(int width, int depth, float nodeSize, Vec2 center) { _grid.Resize(width, depth, nodeSize, center); }

// Nodes already marked keep their state until they are evaluated again.
void PathService::SetBlockingTags(std::vector<std::string> tags) { _blockingTags = std::move(tags); }

// Both ends of the range are included and must lie inside the grid, since SetBlocked does not
// check bounds.
void PathService::Evaluate(int x0, int y0, int x1, int y1) {
  PhysicsSystem& physics = scene().System<PhysicsSystem>();
  auto blocks = [&](int id) {
    const Collider2D* c = physics.ColliderOf(id);
    if (!c) return false;
    const std::string& tag = c->gameObject().tag;
    return std::find(_blockingTags.begin(), _blockingTags.end(), tag) != _blockingTags.end();
  };
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) _grid.SetBlocked(x, y, physics.world().AnyOverlapAabb(_grid.NodeBox(x, y), blocks));
}

void PathService::Scan() {
  if (_grid.empty()) return;
  // Colliders placed this frame are seen where they now stand.
  scene().System<PhysicsSystem>().SyncTransforms();
  Evaluate(0, 0, _grid.width() - 1, _grid.depth() - 1);
}

void PathService::UpdateGraphs(Vec3 center, Vec3 halfExtents) {
  int x0, y0, x1, y1;
  const Aabb box = Aabb::Around({center.x, center.y}, glm::abs(Vec2(halfExtents.x, halfExtents.y)));
  if (_grid.NodesIn(box, x0, y0, x1, y1)) Evaluate(x0, y0, x1, y1);
}

int PathService::StartPath(Vec3 start, Vec3 end, PathCallback onComplete, Component* owner) {
  const int id = ++_nextId;
  _requests.push_back({id, {start.x, start.y}, {end.x, end.y}, std::move(onComplete), Ref<Component>(owner),
                       owner != nullptr, Time::frameCount});
  return id;
}

void PathService::CancelPath(int id) {
  _requests.erase(std::remove_if(_requests.begin(), _requests.end(), [id](const Request& r) { return r.id == id; }),
                  _requests.end());
}

void PathService::Step(float) {
  // Take out what is due first: a completion call may ask for the next route at once.
  _answering.clear();
  // A request made in frame 10 is due from frame 11 on, so one made inside a completion call waits
  // for a later frame.
  auto due = [&](const Request& r) { return r.frame < Time::frameCount; };
  for (Request& r : _requests)
    if (due(r)) _answering.push_back(std::move(r));
  // Moving a request out leaves its plain int `frame` unchanged, so the same test still finds the
  // emptied entries.
  _requests.erase(std::remove_if(_requests.begin(), _requests.end(), due), _requests.end());

  for (Request& r : _answering) {
    // `owned` tells a request made without an owner, which is still answered, from one whose owner
    // has since gone.
    if (r.owned && !r.owner) continue;
    _path.id = r.id;
    // FindPath clears the corners before searching, so a failed request does not show the previous
    // route.
    _path.error = !_grid.FindPath(r.start, r.end, _path.vectorPath);
    if (r.onComplete) r.onComplete(_path);
  }
  _answering.clear();
}
