/*
 * Keeps a map of free and blocked nodes and finds the cheapest route between two points. FindPath
 * turns both points into nodes, moves a blocked destination with NearestFree, searches through
 * Push and Pop, then walks the recorded moves back from goal to start. Node states and buckets
 * outlive a search, and a stamp tells current states from old ones. Resize must come first: on an
 * empty grid there is no route.
 */
#include "platform/path/PathGrid.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr uint32_t kStraight = 10, kDiagonal = 14;

// Cheapest cost over open ground: for 3 by 1 nodes it is 10 * 3 + 4 * 1 = 34, one diagonal and two
// straight moves.
uint32_t Octile(int dx, int dy) {
  dx = std::abs(dx);
  dy = std::abs(dy);
  return kStraight * uint32_t(std::max(dx, dy)) + (kDiagonal - kStraight) * uint32_t(std::min(dx, dy));
}
}  // namespace

void PathGrid::Resize(int width, int depth, float nodeSize, Vec2 center) {
  _width = std::max(width, 0);
  _depth = std::max(depth, 0);
  // The border adds two columns and two rows: a 4 x 3 grid has stride 6 and 30 entries, and node
  // (0, 0) has index 7.
  _stride = _width + 2;
  _size = nodeSize > 0 ? nodeSize : 1;
  _origin = center - Vec2(float(_width), float(_depth)) * (_size * 0.5f);
  const size_t n = size_t(_stride) * size_t(_depth + 2);
  _blocked.assign(n, 1);  // the border stays blocked
  for (int y = 0; y < _depth; ++y)
    for (int x = 0; x < _width; ++x) _blocked[Index(x, y)] = 0;
  // Fresh states and stamp 0 belong together: FindPath raises the stamp to 1 before using it, so a
  // fresh state never counts as seen.
  _state.assign(n, NodeState{});
  _search = 0;
}

Aabb PathGrid::NodeBox(int x, int y) const {
  const Vec2 min = _origin + Vec2(float(x), float(y)) * _size;
  return {min, min + Vec2(_size)};
}

namespace {
// floor(v) within [lo, hi] as an int, clamped before the conversion (out of int's range it is
// undefined); a NaN gives lo.
int FloorWithin(float v, int lo, int hi) {
  const float f = std::floor(v);
  if (!(f > float(lo))) return lo;
  return f >= float(hi) ? hi : int(f);
}
}  // namespace

void PathGrid::NodeAt(Vec2 p, int& x, int& y) const {
  x = FloorWithin((p.x - _origin.x) / _size, 0, std::max(_width - 1, 0));
  y = FloorWithin((p.y - _origin.y) / _size, 0, std::max(_depth - 1, 0));
}

bool PathGrid::NodesIn(const Aabb& box, int& x0, int& y0, int& x1, int& y1) const {
  if (empty() || box.IsEmpty()) return false;
  const Vec2 lo = (box.min - _origin) / _size, hi = (box.max - _origin) / _size;
  if (std::isnan(lo.x) || std::isnan(lo.y) || std::isnan(hi.x) || std::isnan(hi.y)) return false;
  // The limits reach one past the grid, so a box wholly outside fails the last test: to the right
  // x0 = _width and x1 = _width - 1, to the left x0 = 0 and x1 = -1. A far edge lying exactly on a
  // node border includes the node beyond it.
  x0 = FloorWithin(lo.x, 0, _width);
  y0 = FloorWithin(lo.y, 0, _depth);
  x1 = FloorWithin(hi.x, -1, _width - 1);
  y1 = FloorWithin(hi.y, -1, _depth - 1);
  return x0 <= x1 && y0 <= y1;
}

// Searches square rings around p's node and goes on after the first hit, because a ring's corner
// can be farther than the next ring's side: about 4.24 nodes for ring 3 against 4 for ring 4. bx
// and by stay untouched when nothing is free.
bool PathGrid::NearestFree(Vec2 p, int& bx, int& by) const {
  if (empty()) return false;
  int cx, cy;
  NodeAt(p, cx, cy);
  float best = -1;
  const int rings = std::max(_width, _depth);
  for (int k = 0; k <= rings; ++k) {
    // Every node of ring k + 1 lies at least (k + 0.5) nodes from p: stop once none can win.
    if (best >= 0 && best <= (float(k) - 0.5f) * (float(k) - 0.5f) * _size * _size) break;
    for (int y = cy - k; y <= cy + k; ++y) {
      if (y < 0 || y >= _depth) continue;
      const bool edgeRow = y == cy - k || y == cy + k;
      // Between the top and bottom rows the ring has two nodes per row, so x jumps from the left
      // one straight to the right one.
      for (int x = cx - k; x <= cx + k; x += edgeRow ? 1 : 2 * k) {
        if (x >= 0 && x < _width && !IsBlocked(x, y)) {
          const Vec2 d = NodeCenter(x, y) - p;
          const float d2 = d.x * d.x + d.y * d.y;
          if (best < 0 || d2 < best) {
            best = d2;
            bx = x;
            by = y;
          }
        }
        if (k == 0) break;
      }
    }
  }
  return best >= 0;
}

void PathGrid::Push(uint32_t f, int node) {
  if (f >= _buckets.size()) _buckets.resize(std::max<size_t>(f + 1, _buckets.size() * 2));
  _buckets[f].push_back(node);
  _highest = std::max<size_t>(_highest, f);
}

// _lowest moves past a bucket once it is empty and does not go back within a search, which relies
// on f never falling below the bucket being emptied.
int PathGrid::Pop() {
  while (_lowest <= _highest) {
    auto& bucket = _buckets[_lowest];
    if (!bucket.empty()) {
      const int node = bucket.back();
      bucket.pop_back();
      return node;
    }
    ++_lowest;
  }
  return -1;
}

bool PathGrid::FindPath(Vec2 start, Vec2 end, std::vector<Vec3>& corners) {
  corners.clear();
  if (empty()) return false;
  int sx, sy, gx, gy;
  NodeAt(start, sx, sy);
  NodeAt(end, gx, gy);
  Vec2 destination = end;
  if (IsBlocked(gx, gy)) {
    if (!NearestFree(end, gx, gy)) return false;
    destination = NodeCenter(gx, gy);
  }
  const int startNode = int(Index(sx, sy)), goal = int(Index(gx, gy));

  if (++_search == 0) {  // the stamp wrapped: forget every old one
    std::fill(_state.begin(), _state.end(), NodeState{});
    _search = 1;
  }
  // A search that reached its goal leaves nodes queued, and they would be popped as part of this
  // one. Buckets below _lowest are already empty.
  for (size_t f = _lowest; f <= _highest && f < _buckets.size(); ++f) _buckets[f].clear();
  _lowest = _highest = 0;
  constexpr uint32_t kClosed = 8;
  _state[size_t(startNode)] = {_search, 0};
  const uint32_t h0 = Octile(gx - sx, gy - sy);
  _lowest = h0;
  Push(h0, startNode);

  // Moves 0-3 straight, 4-7 diagonal; `side` gives the two straight moves a diagonal passes.
  const int stride = _stride;
  const int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  const int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  // The three tables share one order: the move number k stored in a node's state is used to look
  // up `step` again when the route is walked back.
  const int step[8] = {1, -1, stride, -stride, stride + 1, 1 - stride, stride - 1, -stride - 1};
  const uint8_t* blocked = _blocked.data();
  NodeState* state = _state.data();
  bool found = false;
  for (int node = Pop(); node >= 0; node = Pop()) {
    NodeState& here = state[node];
    if (here.packed & kClosed) continue;  // an older, dearer entry of a node already done
    here.packed |= kClosed;
    if (node == goal) {
      found = true;
      break;
    }
    // Undoes Index: with stride 6, index 7 gives x = 7 % 6 - 1 = 0 and y = 7 / 6 - 1 = 0.
    const int x = node % stride - 1, y = node / stride - 1;
    const uint32_t g = here.packed >> 4;
    for (int k = 0; k < 8; ++k) {
      const int next = node + step[k];
      if (blocked[next]) continue;
      if (k >= 4 && (blocked[node + kDx[k]] || blocked[node + kDy[k] * stride])) continue;  // no corner cutting
      const uint32_t ng = g + (k >= 4 ? kDiagonal : kStraight);
      NodeState& there = state[next];
      // A cheaper way to an open node overwrites its state and queues it again. The old entry
      // stays in its higher bucket and is skipped by the closed test when popped.
      if (there.seen == _search && ((there.packed & kClosed) || (there.packed >> 4) <= ng)) continue;
      // Cost 24 reached by move 5 is stored as 24 << 4 | 5 = 389, with the closed bit clear.
      there = {_search, (ng << 4) | uint32_t(k)};
      Push(ng + Octile(gx - (x + kDx[k]), gy - (y + kDy[k])), next);
    }
  }
  if (!found) return false;

  _route.clear();
  // Taking off the recorded step leads to the node before. The loop must stop at the start, whose
  // state records no move and would read as move 0.
  for (int n = goal; n != startNode; n -= step[_state[size_t(n)].packed & 7]) _route.push_back(n);
  _route.push_back(startNode);
  std::reverse(_route.begin(), _route.end());

  // Corners: the exact ends, and every node where the direction of travel turns.
  corners.push_back({start, 0});
  for (size_t i = 1; i + 1 < _route.size(); ++i) {
    const int a = _route[i - 1], b = _route[i], c = _route[i + 1];
    // Equal index differences mean the same direction. With stride 6, the nodes 7, 8, 9 drop 8,
    // while 7, 8, 14 keep it as a corner.
    if (b - a != c - b) {
      const Vec2 p = NodeCenter(b % _stride - 1, b / _stride - 1);
      corners.push_back({p, 0});
    }
  }
  corners.push_back({destination, 0});
  return true;
}
