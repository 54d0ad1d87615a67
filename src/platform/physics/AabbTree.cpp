/*
 * Keeps leaves and inner nodes in one array linked by index, with freed slots reused through a
 * chain. Insert and Move place a leaf beside a sibling under a new parent node; Remove and Move
 * take it out by letting the sibling replace that parent. Both then refit the boxes from the
 * changed spot up to the root.
 */
#include "platform/physics/AabbTree.h"

int AabbTree::Allocate() {
  if (_free < 0) {
    _nodes.emplace_back();
    return int(_nodes.size()) - 1;
  }
  // A freed slot's parent field holds the next free index, so it is read before the slot is reset.
  const int id = _free;
  _free = _nodes[size_t(id)].parent;
  _nodes[size_t(id)] = Node{};
  return id;
}

void AabbTree::Release(int node) {
  _nodes[size_t(node)] = Node{};
  _nodes[size_t(node)].parent = _free;
  _free = node;
}

int AabbTree::Insert(const Aabb& box, int user) {
  const int leaf = Allocate();
  _nodes[size_t(leaf)].box = box.Inflated(kMargin);
  _nodes[size_t(leaf)].user = user;
  InsertLeaf(leaf);
  ++_leaves;
  return leaf;
}

void AabbTree::Remove(int proxy) {
  RemoveLeaf(proxy);
  Release(proxy);
  --_leaves;
}

bool AabbTree::Move(int proxy, const Aabb& box) {
  // The fat box stays as it is. A box from 0 to 1 is stored as -0.5 to 1.5, so moving it to 0.4 to
  // 1.4 changes nothing, while 0.6 to 1.6 reinserts it.
  if (_nodes[size_t(proxy)].box.Contains(box)) return false;
  // Only the leaf's parent is released here, so the proxy index and its user value survive the
  // move.
  RemoveLeaf(proxy);
  _nodes[size_t(proxy)].box = box.Inflated(kMargin);
  InsertLeaf(proxy);
  return true;
}

void AabbTree::Refit(int from) {
  for (int i = from; i >= 0; i = _nodes[size_t(i)].parent) {
    Node& n = _nodes[size_t(i)];
    n.box = Aabb::Union(_nodes[size_t(n.left)].box, _nodes[size_t(n.right)].box);
  }
}

void AabbTree::InsertLeaf(int leaf) {
  if (_root < 0) {
    _root = leaf;
    _nodes[size_t(leaf)].parent = -1;
    return;
  }
  // A copy, because Allocate below may grow the array and leave references into it dangling.
  const Aabb box = _nodes[size_t(leaf)].box;
  // Walk down while going deeper costs less than pairing the leaf with this node.
  int sibling = _root;
  while (!_nodes[size_t(sibling)].IsLeaf()) {
    const Node& n = _nodes[size_t(sibling)];
    const float area = n.box.Perimeter();
    const float combined = Aabb::Union(n.box, box).Perimeter();
    const float here = 2 * combined;
    // Growth that this node takes on wherever the leaf lands beneath it. With perimeter 8 growing
    // to 10, stopping costs 20; an inner child growing from 6 to 7 costs 1 + 4 = 5, so the walk
    // goes on.
    const float inherited = 2 * (combined - area);
    auto descendCost = [&](int child) {
      const Node& c = _nodes[size_t(child)];
      const float grown = Aabb::Union(c.box, box).Perimeter();
      return (c.IsLeaf() ? grown : grown - c.box.Perimeter()) + inherited;
    };
    const float costLeft = descendCost(n.left), costRight = descendCost(n.right);
    if (here < costLeft && here < costRight) break;
    sibling = costLeft < costRight ? n.left : n.right;
  }
  const int oldParent = _nodes[size_t(sibling)].parent;
  const int parent = Allocate();
  Node& p = _nodes[size_t(parent)];
  p.parent = oldParent;
  p.left = sibling;
  p.right = leaf;
  p.box = Aabb::Union(box, _nodes[size_t(sibling)].box);
  _nodes[size_t(sibling)].parent = parent;
  _nodes[size_t(leaf)].parent = parent;
  if (oldParent < 0) {
    _root = parent;
  } else {
    Node& op = _nodes[size_t(oldParent)];
    (op.left == sibling ? op.left : op.right) = parent;
    Refit(oldParent);
  }
}

void AabbTree::RemoveLeaf(int leaf) {
  if (leaf == _root) {
    _root = -1;
    return;
  }
  const int parent = _nodes[size_t(leaf)].parent;
  const int grand = _nodes[size_t(parent)].parent;
  // An inner node has exactly two children, so the sibling can take the parent's place.
  const int sibling = _nodes[size_t(parent)].left == leaf ? _nodes[size_t(parent)].right : _nodes[size_t(parent)].left;
  if (grand < 0) {
    _root = sibling;
    _nodes[size_t(sibling)].parent = -1;
  } else {
    Node& g = _nodes[size_t(grand)];
    (g.left == parent ? g.left : g.right) = sibling;
    _nodes[size_t(sibling)].parent = grand;
    Refit(grand);
  }
  Release(parent);
}
