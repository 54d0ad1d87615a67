// PhysicsWorld: the plain-data core of the 2D physics, driven by the scene's PhysicsSystem or
// directly (benchmarks, unit tests). It knows colliders by id and bodies by id; it knows
// nothing of scene objects.
//
// Colliders
// - A collider has local geometry (circle, box, polygon paths, edge chain with a radius) and a
//   transform: local -> world for a static collider, local -> body frame for one attached to a
//   body. Setting either marks the shape for rebuilding; Step and every query rebuild what is
//   marked first, so a query sees new points at once. Rebuilding costs O(points).
// - Trigger or solid; a layer (0-31) for layer-masked queries; a group: colliders with the
//   same non-zero group (one object, one body) never meet.
//
// Contacts (trigger enter and exit events)
// - Two colliders are in contact while their shapes overlap (share area). Pairs are tested
//   only when at least one is a trigger, and not between two outline colliders (polygon or
//   chain) that both lack a body: territories, trails and the border ring overlap each other
//   all the time and nothing listens. Circles and boxes meet everything, so a territory
//   reaches a coin without the coin needing a body.
// - Step re-tests only pairs with a collider that moved or changed; others keep their state.
// - events() after Step: the contacts that ended, then those that began, each in order of the
//   pair's creation serials (lower serial first), so a run reproduces exactly.
// - Destroying a collider ends its contacts at once; DestroyCollider hands them back so the
//   caller can report them.
//
// Bodies
// - Each Step: velocity <- velocity / (1 + drag * dt), then position += velocity * dt and
//   angle += angularVelocity * dt. A body that is not kinematic is kept out of solid colliders
//   that have no body: its first solid circle is swept along the move (continuous, so a fast
//   body never passes a wall), stops where it touches, and slides on along the surface with
//   the velocity's component into the surface removed (no bounce, no friction). A body found
//   overlapping a solid at the start of a step is pushed out to the nearest surface.
// - Bodies do not push each other, and shapes other than circles ride along unblocked.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/AabbTree.h"
#include "platform/physics/Shape.h"

struct ContactEvent {
  int a = -1, b = -1;  // collider ids; a was made first
  bool begin = false;  // true: started overlapping; false: stopped
};

struct RayHit {
  int collider = -1;
  Vec2 point{0, 0};
  Vec2 normal{0, 0};
  float fraction = 0;  // along the cast, 0 at its start
  float distance = 0;  // arena units from the start
};

struct BodyState {
  Vec2 position{0, 0};        // arena units
  float angle = 0;            // radians, counter-clockwise
  Vec2 velocity{0, 0};        // arena units per second
  float angularVelocity = 0;  // radians per second
  float drag = 0;             // linear drag, per second
  bool kinematic = false;     // moves by its velocity, never stopped by solids
};

class PhysicsWorld {
public:
  static constexpr float kSkin = 1e-3f;  // arena units left between a body and a solid it touches

  // Colliders. `serial` gives the order of contacts and events (the creation order).
  int CreateCollider(uint32_t serial);
  void DestroyCollider(int id, std::vector<ContactEvent>* ended = nullptr);
  void SetCircle(int id, Vec2 center, float radius);
  void SetBox(int id, Vec2 center, Vec2 size);
  void SetPolygon(int id, std::span<const Vec2> points, std::span<const int> pathSizes);
  void SetChain(int id, std::span<const Vec2> points, float radius);
  void SetTransform(int id, const Affine2& xf);  // no-op when unchanged
  void SetTrigger(int id, bool trigger);
  void SetLayer(int id, int layer) { _colliders[size_t(id)].layer = layer; }
  void SetGroup(int id, uint64_t group);
  void Attach(int id, int body);  // -1 makes it static again

  bool isTrigger(int id) const { return _colliders[size_t(id)].trigger; }
  int layer(int id) const { return _colliders[size_t(id)].layer; }
  int bodyOf(int id) const { return _colliders[size_t(id)].body; }
  uint32_t serial(int id) const { return _colliders[size_t(id)].serial; }
  const Shape& shape(int id) {
    Refresh();
    return _colliders[size_t(id)].shape;
  }

  // Bodies.
  int CreateBody();
  void DestroyBody(int id);  // its colliders become static
  BodyState& body(int id) { return _bodies[size_t(id)].state; }

  void Step(float dt);  // dt in seconds
  std::span<const ContactEvent> events() const { return _events; }
  bool HasContact(int a, int b) const;
  size_t contactCount() const { return _contacts.size(); }

  void Refresh();  // rebuilds marked shapes; queries call it themselves

  // Queries. accept(id) filters candidates (layer mask, live colliders, tags).
  // The segment a-b: the nearest hit; a start inside a shape is a hit at a, fraction 0.
  template <class Accept> bool Linecast(Vec2 a, Vec2 b, Accept&& accept, RayHit& out);
  // Every collider that the ray meets within `distance`, one hit each, nearest first.
  template <class Accept>
  void RaycastAll(Vec2 origin, Vec2 direction, float distance, Accept&& accept, std::vector<RayHit>& out);
  // Every collider that shares area with the circle, in creation order.
  template <class Accept> void OverlapCircle(Vec2 center, float radius, Accept&& accept, std::vector<int>& out);
  template <class Accept> void OverlapAabb(const Aabb& box, Accept&& accept, std::vector<int>& out);
  template <class Accept> bool AnyOverlapAabb(const Aabb& box, Accept&& accept);
  bool OverlapPoint(int id, Vec2 point);  // the point lies in the collider's shape

  // accept() for the queries above that keeps the colliders on the layers of a mask.
  struct InLayers {
    const PhysicsWorld& world;
    uint32_t mask;
    bool operator()(int id) const { return (mask >> (unsigned(world.layer(id)) & 31u)) & 1u; }
  };

private:
  struct Collider {
    uint32_t serial = 0;
    bool alive = false;
    bool trigger = false;
    bool compact = false;  // a circle or a box: meets static outlines too
    bool dirty = false;    // shape to rebuild
    bool changed = false;  // contacts to re-test
    int layer = 0;
    int body = -1;
    uint64_t group = 0;
    ShapeKind sourceKind = ShapeKind::Empty;
    std::vector<Vec2> points;  // local: polygon paths one after another, or the chain
    std::vector<int> pathSizes;
    Vec2 center{0, 0};  // local circle
    float radius = 0;   // circle or chain, local
    Affine2 xf;
    Shape shape;  // world
    int proxy = -1;
  };
  struct Body {
    BodyState state;
    bool alive = false;
    std::vector<int> colliders;
    Vec2 shapePosition{0, 0};  // the pose the attached shapes were built at
    float shapeAngle = 0;
  };
  struct Contact {
    uint64_t key;  // lower serial, higher serial
    int a, b;
  };
  struct Candidate {
    uint64_t key;
    int a, b;
    bool overlapping;
  };

  void MarkDirty(int id);
  void MarkChanged(int id);
  void Rebuild(int id);
  bool Allowed(const Collider& x, const Collider& y) const;
  uint64_t KeyOf(int a, int b, int& lo, int& hi) const;
  void Integrate(Body& body, float dt);
  Vec2 Resolve(Body& body, int circle, Vec2 move);
  void Depenetrate(Vec2& p, float r);
  void UpdateContacts();
  int SweepCircle(const Body& body) const;

  std::vector<Collider> _colliders;
  std::vector<int> _freeColliders;
  std::vector<Body> _bodies;
  std::vector<int> _freeBodies;
  AabbTree _tree;
  std::vector<int> _dirty, _changed;
  std::vector<Contact> _contacts, _nextContacts;  // sorted by key
  std::vector<Candidate> _candidates;
  std::vector<ContactEvent> _events, _begins;
  std::vector<int> _solids;  // scratch for Resolve
};

template <class Accept> bool PhysicsWorld::Linecast(Vec2 a, Vec2 b, Accept&& accept, RayHit& out) {
  Refresh();
  bool found = false;
  uint32_t bestSerial = 0;
  _tree.QuerySegment(a, b, [&](int id) {
    const Collider& c = _colliders[size_t(id)];
    if (!accept(id)) return;
    ShapeHit hit;
    if (!c.shape.Raycast(a, b, hit)) return;
    if (found && (hit.fraction > out.fraction || (hit.fraction == out.fraction && c.serial > bestSerial))) return;
    found = true;
    bestSerial = c.serial;
    out = {id, a + (b - a) * hit.fraction, hit.normal, hit.fraction, hit.fraction * glm::length(b - a)};
  });
  return found;
}

template <class Accept>
void PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, Accept&& accept, std::vector<RayHit>& out) {
  out.clear();
  Refresh();
  const float len = glm::length(direction);
  if (len == 0) return;
  const float reach = std::min(distance, 1e6f);
  const Vec2 end = origin + direction / len * reach;
  _tree.QuerySegment(origin, end, [&](int id) {
    if (!accept(id)) return;
    ShapeHit hit;
    if (_colliders[size_t(id)].shape.Raycast(origin, end, hit))
      out.push_back({id, origin + (end - origin) * hit.fraction, hit.normal, hit.fraction, hit.fraction * reach});
  });
  std::sort(out.begin(), out.end(), [&](const RayHit& x, const RayHit& y) {
    if (x.fraction != y.fraction) return x.fraction < y.fraction;
    return _colliders[size_t(x.collider)].serial < _colliders[size_t(y.collider)].serial;
  });
}

template <class Accept>
void PhysicsWorld::OverlapCircle(Vec2 center, float radius, Accept&& accept, std::vector<int>& out) {
  out.clear();
  Refresh();
  _tree.Query(Aabb::Around(center, Vec2(radius)), [&](int id) {
    if (accept(id) && _colliders[size_t(id)].shape.OverlapsDisc(center, radius)) out.push_back(id);
  });
  std::sort(out.begin(), out.end(), [&](int x, int y) { return _colliders[size_t(x)].serial < _colliders[size_t(y)].serial; });
}

template <class Accept> void PhysicsWorld::OverlapAabb(const Aabb& box, Accept&& accept, std::vector<int>& out) {
  out.clear();
  Refresh();
  _tree.Query(box, [&](int id) {
    if (accept(id) && _colliders[size_t(id)].shape.OverlapsAabb(box)) out.push_back(id);
  });
  std::sort(out.begin(), out.end(), [&](int x, int y) { return _colliders[size_t(x)].serial < _colliders[size_t(y)].serial; });
}

template <class Accept> bool PhysicsWorld::AnyOverlapAabb(const Aabb& box, Accept&& accept) {
  Refresh();
  bool found = false;
  _tree.Query(box, [&](int id) {
    if (!found && accept(id) && _colliders[size_t(id)].shape.OverlapsAabb(box)) found = true;
  });
  return found;
}
