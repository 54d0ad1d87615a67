// PathGrid: a grid of square nodes on the arena plane, each free or blocked, and the A*
// search over it.
//
// - Nodes are `nodeSize` arena units wide; the grid is width x depth nodes centred on
//   `center`. Node (x, y) covers [origin + (x, y) * size, origin + (x + 1, y + 1) * size).
// - Moves go to the 8 neighbours: straight costs 1 node, diagonal sqrt(2) (as 10 and 14),
//   and a diagonal never cuts the corner of a blocked node.
// - FindPath: the start node is used even when blocked (a bot stands next to its own trail); a
//   blocked destination resolves to the nearest free node; the answer is the corners of the
//   route, from the exact start to the exact destination (or that free node's centre), with
//   straight runs merged. Buffers are kept between searches; a search allocates nothing once
//   they have grown.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Aabb.h"

class PathGrid {
public:
  void Resize(int width, int depth, float nodeSize, Vec2 center);  // every node free
  int width() const { return _width; }
  int depth() const { return _depth; }
  float nodeSize() const { return _size; }
  bool empty() const { return _width == 0 || _depth == 0; }

  bool IsBlocked(int x, int y) const { return _blocked[Index(x, y)] != 0; }
  void SetBlocked(int x, int y, bool blocked) { _blocked[Index(x, y)] = blocked ? 1 : 0; }
  Vec2 NodeCenter(int x, int y) const { return _origin + (Vec2(float(x), float(y)) + 0.5f) * _size; }
  Aabb NodeBox(int x, int y) const;
  void NodeAt(Vec2 p, int& x, int& y) const;  // the node holding p, clamped into the grid
  // The nodes whose squares meet the box; false when none does.
  bool NodesIn(const Aabb& box, int& x0, int& y0, int& x1, int& y1) const;

  // Corners of a route into `corners`; false (and no corners) when there is none.
  bool FindPath(Vec2 start, Vec2 end, std::vector<Vec3>& corners);
  bool NearestFree(Vec2 p, int& x, int& y) const;  // false when every node is blocked

private:
  // The grid is stored with a border of blocked nodes around it, so that a search never tests
  // bounds: index = (y + 1) * stride + (x + 1).
  struct NodeState {    // 8 bytes: the search touches one per neighbour, keep them in cache
    uint32_t seen = 0;  // search stamp; the state is valid while it equals the current one
    uint32_t packed = 0;  // cost from the start (10 per straight move) << 4 | closed << 3 | move in
  };
  size_t Index(int x, int y) const { return size_t(y + 1) * size_t(_stride) + size_t(x + 1); }
  void Push(uint32_t f, int node);
  int Pop();  // -1 when the queue is empty

  int _width = 0, _depth = 0, _stride = 0;
  float _size = 1;
  Vec2 _origin{0, 0};
  std::vector<uint8_t> _blocked;

  // The open list is a bucket queue on f: costs are small integers and the octile estimate
  // never overestimates a step, so f only grows during a search and each push and pop is
  // O(1). Within a bucket the newest node goes first, which follows one route through open
  // ground instead of widening.
  std::vector<NodeState> _state;
  uint32_t _search = 0;
  std::vector<std::vector<int>> _buckets;
  size_t _lowest = 0, _highest = 0;  // buckets that may hold nodes
  std::vector<int> _route;
};
