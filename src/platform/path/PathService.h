// PathService: the grid pathfinding service of a scene. Bots ask it for routes around
// obstacles; the arena sizes and scans its grid; trails mark and free nodes as they come and
// go.
//
// - A node is blocked while a collider tagged "Obstacle", "TrailCollider" or "DeathCollider"
//   (the border ring) overlaps its square, as the physics sees it when the node is evaluated:
//   at Scan, and at UpdateGraphs for the nodes touching the box.
// - StartPath returns at once; the answer comes on a later frame, from this system's step at
//   the start of the frame, through the completion call: an error flag and, on success, the
//   route's corners (see PathGrid). A request whose owner component is destroyed first is
//   dropped without a call.
// - Until the first Resize the grid is empty and every request answers with an error.
#pragma once

#include <string>
#include <vector>

#include "platform/path/Path.h"
#include "platform/path/PathGrid.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneSystem.h"

class Component;

class PathService : public SceneSystem {
public:
  static constexpr SystemPhase kPhase = SystemPhase::Input;
  explicit PathService(Scene& scene);

  void Step(float deltaTime) override;  // answers the requests made on earlier frames

  // Grid: width x depth nodes of nodeSize arena units, centred on center; all free until the
  // next Scan.
  void Resize(int width, int depth, float nodeSize, Vec2 center = {0, 0});
  void Scan();                                         // re-evaluates every node
  void UpdateGraphs(Vec3 center, Vec3 halfExtents);    // re-evaluates the nodes touching the box (z ignored)
  void SetBlockingTags(std::vector<std::string> tags);

  // Requests. onComplete runs once, on a later frame, unless cancelled or the owner is gone.
  int StartPath(Vec3 start, Vec3 end, PathCallback onComplete, Component* owner = nullptr);
  void CancelPath(int id);
  size_t pendingCount() const { return _requests.size(); }

  PathGrid& grid() { return _grid; }

private:
  struct Request {
    int id;
    Vec2 start, end;
    PathCallback onComplete;
    Ref<Component> owner;
    bool owned;
    int frame;  // frame of the request: answered on a later one
  };

  void Evaluate(int x0, int y0, int x1, int y1);

  PathGrid _grid;
  std::vector<std::string> _blockingTags{"Obstacle", "TrailCollider", "DeathCollider"};
  std::vector<Request> _requests, _answering;
  Path _path;  // reused by every answer
  int _nextId = 0;
};
