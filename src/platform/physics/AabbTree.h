// AabbTree: the broadphase. A binary tree of boxes whose leaves are colliders, each stored with
// a margin ("fat" box) so that a collider that moves a little, or a trail that grows by one
// point, keeps its leaf. Insertion walks down to the sibling that grows the tree's total
// perimeter least; queries walk only the branches whose boxes meet the query.
//
// - Cost: O(log n) per insertion, removal and query hit on a tree built from scattered boxes.
// - Leaves are proxies (ints); the user value is the collider's id in the world.
#pragma once

#include <vector>

#include "platform/physics/Aabb.h"

class AabbTree {
public:
  static constexpr float kMargin = 0.5f;  // arena units added around every leaf

  int Insert(const Aabb& box, int user);
  void Remove(int proxy);
  bool Move(int proxy, const Aabb& box);  // true when the box left its fat box and was re-inserted
  const Aabb& FatBox(int proxy) const { return _nodes[size_t(proxy)].box; }
  int user(int proxy) const { return _nodes[size_t(proxy)].user; }
  int leafCount() const { return _leaves; }

  // visit(user) for every leaf whose fat box meets the box.
  template <class F> void Query(const Aabb& box, F&& visit) const {
    Walk([&](const Aabb& b) { return b.Overlaps(box); }, visit);
  }
  // visit(user) for every leaf whose fat box meets the segment a-b.
  template <class F> void QuerySegment(Vec2 a, Vec2 b, F&& visit) const {
    const Aabb span = Aabb::Of(a, b);
    Walk([&](const Aabb& box) { return box.Overlaps(span) && box.IntersectsSegment(a, b); }, visit);
  }

private:
  struct Node {
    Aabb box;
    int parent = -1;
    int left = -1, right = -1;  // both -1 on a leaf
    int user = -1;
    bool IsLeaf() const { return left < 0; }
  };

  template <class Test, class F> void Walk(Test&& test, F& visit) const {
    if (_root < 0) return;
    // A small stack on the frame, spilling to the heap only for a badly shaped tree.
    int local[64];
    std::vector<int> spill;
    int* stack = local;
    size_t cap = 64, n = 0;
    stack[n++] = _root;
    while (n > 0) {
      const Node& node = _nodes[size_t(stack[--n])];
      if (!test(node.box)) continue;
      if (node.IsLeaf()) {
        visit(node.user);
        continue;
      }
      if (n + 2 > cap) {
        if (stack == local) spill.assign(local, local + n);
        cap *= 2;
        spill.resize(cap);
        stack = spill.data();
      }
      stack[n++] = node.left;
      stack[n++] = node.right;
    }
  }

  int Allocate();
  void Release(int node);
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  void Refit(int from);

  std::vector<Node> _nodes;
  int _root = -1;
  int _free = -1;  // free nodes chained through `parent`
  int _leaves = 0;
};
