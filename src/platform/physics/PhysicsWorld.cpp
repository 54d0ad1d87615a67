/*
 * Turns collider and body edits into world shapes, moved bodies and a sorted list of contacts.
 * Setters only record and mark: the dirty list leads to Rebuild, which updates the shape and its
 * tree entry and then puts the id on the changed list. Step refreshes shapes, integrates the
 * bodies, refreshes again and hands the changed list to UpdateContacts, which uses it up. That
 * order matters, since sweeps and overlap tests read the rebuilt shapes and the tree. Ids are
 * indexes into vectors and are reused after a destroy, so work that must not depend on ids is
 * ordered by serial.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

using namespace PhysicsMath;

// ---------------------------------------------------------------------------------------------
// Colliders

int PhysicsWorld::CreateCollider(uint32_t serial) {
  // The last freed slot is taken first. It still holds its former owner's values, hence the field
  // by field reset below.
  int id;
  if (!_freeColliders.empty()) {
    id = _freeColliders.back();
    _freeColliders.pop_back();
  } else {
    id = int(_colliders.size());
    _colliders.emplace_back();
  }
  Collider& c = _colliders[size_t(id)];
  c.serial = serial;
  c.alive = true;
  c.trigger = c.compact = c.dirty = c.changed = false;
  c.layer = 0;
  c.body = -1;
  c.group = 0;
  c.sourceKind = ShapeKind::Empty;
  c.points.clear();
  c.pathSizes.clear();
  c.xf = Affine2{};
  c.shape.SetEmpty();
  c.proxy = -1;
  // `changed` was cleared above, so this lists the id even when its slot is a reused one. Without
  // a proxy the collider yields no pairs until it gets a shape.
  MarkChanged(id);
  return id;
}

void PhysicsWorld::DestroyCollider(int id, std::vector<ContactEvent>* ended) {
  Collider& c = _colliders[size_t(id)];
  if (!c.alive) return;
  auto involved = [id](const Contact& k) { return k.a == id || k.b == id; };
  if (ended)
    for (const Contact& k : _contacts)
      if (involved(k)) ended->push_back({k.a, k.b, false});
  // remove_if keeps the remaining contacts in key order, which the binary search in HasContact and
  // the merge in UpdateContacts rely on.
  _contacts.erase(std::remove_if(_contacts.begin(), _contacts.end(), involved), _contacts.end());
  if (c.proxy >= 0) _tree.Remove(c.proxy);
  c.proxy = -1;
  if (c.body >= 0) {
    auto& list = _bodies[size_t(c.body)].colliders;
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
  }
  // The id may still stand in _dirty or _changed. Clearing the flags makes those entries harmless:
  // Refresh and UpdateContacts check `alive` and the flag before they use an id.
  c.alive = c.dirty = c.changed = false;
  _freeColliders.push_back(id);
}

// The flag mirrors membership of the list, so several setters called before one Refresh cost a
// single rebuild.
void PhysicsWorld::MarkDirty(int id) {
  Collider& c = _colliders[size_t(id)];
  if (!c.dirty) {
    c.dirty = true;
    _dirty.push_back(id);
  }
}

// Marks the pairs for testing again without a rebuild. Setters that alter only who may meet whom,
// such as SetTrigger and SetGroup, call it directly; geometry changes get here through Rebuild.
void PhysicsWorld::MarkChanged(int id) {
  Collider& c = _colliders[size_t(id)];
  if (!c.changed) {
    c.changed = true;
    _changed.push_back(id);
  }
}

void PhysicsWorld::SetCircle(int id, Vec2 center, float radius) {
  Collider& c = _colliders[size_t(id)];
  c.sourceKind = ShapeKind::Circle;
  c.compact = true;
  c.center = center;
  c.radius = radius;
  MarkDirty(id);
}

void PhysicsWorld::SetBox(int id, Vec2 center, Vec2 size) {
  // abs makes a negative size give the same box: size (-4, 2) has half extents (2, 1), and the
  // corners keep their counter-clockwise order.
  const Vec2 h = glm::abs(size) * 0.5f;
  const Vec2 corners[4] = {center + Vec2(-h.x, -h.y), center + Vec2(h.x, -h.y), center + Vec2(h.x, h.y),
                           center + Vec2(-h.x, h.y)};
  const int sizes[1] = {4};
  SetPolygon(id, corners, sizes);
  // Must follow SetPolygon, which clears the flag. Without it a box with no body would be treated
  // as an outline, and Allowed would refuse its pairs with static polygons and chains.
  _colliders[size_t(id)].compact = true;
}

void PhysicsWorld::SetPolygon(int id, std::span<const Vec2> points, std::span<const int> pathSizes) {
  Collider& c = _colliders[size_t(id)];
  c.sourceKind = ShapeKind::Polygon;
  c.compact = false;
  c.points.assign(points.begin(), points.end());
  c.pathSizes.assign(pathSizes.begin(), pathSizes.end());
  MarkDirty(id);
}

void PhysicsWorld::SetChain(int id, std::span<const Vec2> points, float radius) {
  Collider& c = _colliders[size_t(id)];
  c.sourceKind = ShapeKind::Chain;
  c.compact = false;
  c.points.assign(points.begin(), points.end());
  c.radius = radius;
  MarkDirty(id);
}

void PhysicsWorld::SetTransform(int id, const Affine2& xf) {
  Collider& c = _colliders[size_t(id)];
  // PhysicsSystem pushes every transform on each step. This exit keeps a collider that stayed put
  // from being rebuilt and having its contacts tested again.
  if (c.xf == xf) return;
  c.xf = xf;
  MarkDirty(id);
}

void PhysicsWorld::SetTrigger(int id, bool trigger) {
  Collider& c = _colliders[size_t(id)];
  if (c.trigger == trigger) return;
  c.trigger = trigger;
  MarkChanged(id);
}

void PhysicsWorld::SetGroup(int id, uint64_t group) {
  Collider& c = _colliders[size_t(id)];
  if (c.group == group) return;
  c.group = group;
  MarkChanged(id);
}

void PhysicsWorld::Attach(int id, int body) {
  Collider& c = _colliders[size_t(id)];
  if (c.body == body) return;
  if (c.body >= 0) {
    auto& list = _bodies[size_t(c.body)].colliders;
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
  }
  c.body = body;
  if (body >= 0) _bodies[size_t(body)].colliders.push_back(id);
  // The same `xf` now means something else, body frame or world, so the shape has to be rebuilt.
  // The rebuild also marks the collider changed, as Allowed depends on whether it has a body.
  MarkDirty(id);
}

void PhysicsWorld::Rebuild(int id) {
  Collider& c = _colliders[size_t(id)];
  c.dirty = false;
  Affine2 xf = c.xf;
  if (c.body >= 0) {
    const Body& b = _bodies[size_t(c.body)];
    // The collider's own transform applies first, then the body's pose. With the body at (10, 0)
    // turned by 90 degrees, a local point (1, 0) lands at (10, 1).
    xf = Affine2::Pose(b.state.position, b.state.angle) * c.xf;
  }
  switch (c.sourceKind) {
    case ShapeKind::Empty: c.shape.SetEmpty(); break;
    case ShapeKind::Circle: c.shape.SetCircle(xf.Apply(c.center), c.radius * xf.MaxScale()); break;
    case ShapeKind::Polygon: c.shape.SetPolygon(c.points, c.pathSizes, xf); break;
    case ShapeKind::Chain: c.shape.SetChain(c.points, c.radius * xf.MaxScale(), xf); break;
  }
  // Only shapes with an area or outline sit in the tree. One that becomes empty leaves it, so
  // queries stop finding it and its contacts end at the next UpdateContacts.
  if (c.shape.kind() == ShapeKind::Empty) {
    if (c.proxy >= 0) _tree.Remove(c.proxy);
    c.proxy = -1;
  } else if (c.proxy < 0) {
    c.proxy = _tree.Insert(c.shape.bounds(), id);
  } else {
    _tree.Move(c.proxy, c.shape.bounds());
  }
  MarkChanged(id);
}

void PhysicsWorld::Refresh() {
  // Rebuilding never marks more shapes dirty, so one pass empties the list.
  for (size_t i = 0; i < _dirty.size(); ++i) {
    const int id = _dirty[i];
    // A reused id can be listed twice; the first Rebuild clears `dirty`, so the second entry is
    // skipped.
    if (_colliders[size_t(id)].alive && _colliders[size_t(id)].dirty) Rebuild(id);
  }
  _dirty.clear();
}

bool PhysicsWorld::OverlapPoint(int id, Vec2 point) {
  Refresh();
  return _colliders[size_t(id)].shape.ContainsPoint(point);
}

// ---------------------------------------------------------------------------------------------
// Bodies

int PhysicsWorld::CreateBody() {
  int id;
  if (!_freeBodies.empty()) {
    id = _freeBodies.back();
    _freeBodies.pop_back();
  } else {
    id = int(_bodies.size());
    _bodies.emplace_back();
  }
  Body& b = _bodies[size_t(id)];
  b.state = BodyState{};
  b.alive = true;
  b.colliders.clear();
  b.shapePosition = {0, 0};
  b.shapeAngle = 0;
  return id;
}

void PhysicsWorld::DestroyBody(int id) {
  Body& b = _bodies[size_t(id)];
  if (!b.alive) return;
  for (int c : b.colliders) {
    // Written directly, because Attach would erase from the list this loop is walking. `xf` is
    // read as local to world from here on, so the caller has to set a new one, as PhysicsSystem
    // does right after.
    _colliders[size_t(c)].body = -1;
    MarkDirty(c);
  }
  b.colliders.clear();
  b.alive = false;
  _freeBodies.push_back(id);
}

// Picks the solid circle with the lowest serial, so the choice does not depend on the order of
// attachment. Returns -1 when there is none, and Integrate then moves the body unblocked.
int PhysicsWorld::SweepCircle(const Body& body) const {
  int best = -1;
  for (int id : body.colliders) {
    const Collider& c = _colliders[size_t(id)];
    if (c.trigger || c.shape.kind() != ShapeKind::Circle) continue;
    if (best < 0 || c.serial < _colliders[size_t(best)].serial) best = id;
  }
  return best;
}

// Moves p until a disc of radius r there clears the solids in _solids. Leaving one solid can push
// the disc into the next, hence the repeated passes, which end early once a pass moves nothing and
// stop after four in any case.
void PhysicsWorld::Depenetrate(Vec2& p, float r) {
  for (int iteration = 0; iteration < 4; ++iteration) {
    bool moved = false;
    for (int id : _solids) {
      const Shape& s = _colliders[size_t(id)].shape;
      const float reach = r + (s.kind() == ShapeKind::Polygon ? 0 : s.radius());
      Vec2 q, along;
      if (s.kind() == ShapeKind::Polygon && s.ContainsPoint(p)) {
        // Deep inside: look further and further out for the nearest edge.
        const float limit = glm::length(s.bounds().Size()) + reach;
        bool found = false;
        // The search radius grows fourfold until an edge turns up. With reach 0.5 and a box
        // diagonal of 9.5, limit is 10 and the radii tried are 1.5, 6 and 24.
        for (float search = reach + 1; !found && search < 4 * limit; search *= 4)
          found = s.NearestSkeletonPoint(p, search, q, along);
        if (!found) continue;
        Vec2 out = q - p;
        // On the edge itself there is no direction to normalize, so the edge's perpendicular is
        // used, flipped if a small step along it lands inside.
        if (LengthSq(out) == 0) {
          out = Vec2(-along.y, along.x);
          if (s.ContainsPoint(q + out * 1e-3f)) out = -out;
        }
        p = q + glm::normalize(out) * (r + kSkin);
        moved = true;
      } else if (s.NearestSkeletonPoint(p, reach, q, along)) {
        Vec2 away = p - q;
        if (LengthSq(away) >= reach * reach) continue;
        // Centre exactly on the skeleton: leave sideways from the edge, or along +x when there is
        // no edge direction to go by.
        if (LengthSq(away) == 0) away = LengthSq(along) > 0 ? Vec2(-along.y, along.x) : Vec2(1, 0);
        p = q + glm::normalize(away) * (reach + kSkin);
        moved = true;
      }
    }
    if (!moved) return;
  }
}

// Returns the displacement the body may really make. It includes the push out of Depenetrate, so
// it can be non-zero for a zero move. Velocity is corrected here as well.
Vec2 PhysicsWorld::Resolve(Body& body, int circle, Vec2 move) {
  const Shape& disc = _colliders[size_t(circle)].shape;
  const Vec2 start = disc.center();
  const float r = disc.radius();
  // The box reaches as far as the whole move in every direction, because sliding can turn the
  // path. One query then serves all iterations.
  const float reach = glm::length(move) + r + kSkin;
  _solids.clear();
  _tree.Query(Aabb::Around(start, Vec2(reach)), [&](int id) {
    const Collider& c = _colliders[size_t(id)];
    if (!c.trigger && c.body < 0 && c.shape.kind() != ShapeKind::Empty) _solids.push_back(id);
  });
  if (_solids.empty()) return move;
  Vec2 p = start;
  Depenetrate(p, r);
  for (int iteration = 0; iteration < 4 && LengthSq(move) > 0; ++iteration) {
    // Hit fractions are at most 1, so 2 stands for no hit.
    float best = 2;
    Vec2 normal{0, 0};
    for (int id : _solids) {
      ShapeHit hit;
      if (_colliders[size_t(id)].shape.Sweep(p, move, r, hit) && hit.fraction < best) {
        best = hit.fraction;
        normal = hit.normal;
      }
    }
    if (best > 1) {
      p += move;
      break;
    }
    // Stop at the touch, then slide on with what is left of the move along the surface.
    p += move * best + normal * kSkin;
    // Moving (3, -4) onto a floor with normal (0, 1) at fraction 0.25 leaves (2.25, -3). `into` is
    // -3, and taking it out leaves a slide of (2.25, 0).
    Vec2 rest = move * (1 - best);
    const float into = glm::dot(rest, normal);
    if (into < 0) rest -= normal * into;
    const float vin = glm::dot(body.state.velocity, normal);
    if (vin < 0) body.state.velocity -= normal * vin;
    move = rest;
  }
  return p - start;
}

void PhysicsWorld::Integrate(Body& body, float dt) {
  BodyState& s = body.state;
  // Dividing, unlike subtracting a share, cannot reverse the velocity however long dt is. Velocity
  // 10 with drag 2 and dt 0.5 becomes 5, and the move below is 2.5.
  if (!s.kinematic && s.drag > 0) s.velocity /= (1 + s.drag * dt);
  Vec2 move = s.velocity * dt;
  const float turn = s.angularVelocity * dt;
  if (!s.kinematic) {  // also at rest: a body left overlapping a solid is pushed out
    const int circle = SweepCircle(body);
    if (circle >= 0) move = Resolve(body, circle, move);
  }
  s.position += move;
  s.angle += turn;
}

// ---------------------------------------------------------------------------------------------
// Step and contacts

bool PhysicsWorld::Allowed(const Collider& x, const Collider& y) const {
  // Group 0 means no group, so two colliders that both have 0 can still meet.
  if (x.group != 0 && x.group == y.group) return false;
  if (!x.trigger && !y.trigger) return false;
  if (x.body < 0 && y.body < 0 && !x.compact && !y.compact) return false;
  return true;
}

// Gives a pair the same key whichever collider comes first: serials 7 and 3 yield 3 in the high
// half and 7 in the low half, with `lo` the id of serial 3. Live colliders need distinct serials,
// or different pairs would share a key.
uint64_t PhysicsWorld::KeyOf(int a, int b, int& lo, int& hi) const {
  const uint32_t sa = _colliders[size_t(a)].serial, sb = _colliders[size_t(b)].serial;
  lo = sa < sb ? a : b;
  hi = sa < sb ? b : a;
  return (uint64_t(std::min(sa, sb)) << 32) | uint64_t(std::max(sa, sb));
}

bool PhysicsWorld::HasContact(int a, int b) const {
  int lo, hi;
  const uint64_t key = KeyOf(a, b, lo, hi);
  auto it = std::lower_bound(_contacts.begin(), _contacts.end(), key,
                             [](const Contact& c, uint64_t k) { return c.key < k; });
  return it != _contacts.end() && it->key == key && it->a == lo && it->b == hi;
}

void PhysicsWorld::Step(float dt) {
  _events.clear();
  // Shapes of bodies that were moved from outside (a teleport) follow them before anything
  // is swept against them.
  for (Body& b : _bodies)
    if (b.alive && (b.state.position != b.shapePosition || b.state.angle != b.shapeAngle)) {
      for (int c : b.colliders) MarkDirty(c);
      b.shapePosition = b.state.position;
      b.shapeAngle = b.state.angle;
    }
  Refresh();

  // With dt 0 nothing is integrated, yet teleported shapes and contacts are still brought up to
  // date. Bodies are swept only against colliders without a body, so their order in this loop does
  // not affect where each ends up.
  if (dt > 0)
    for (Body& b : _bodies) {
      if (!b.alive) continue;
      Integrate(b, dt);
      if (b.state.position != b.shapePosition || b.state.angle != b.shapeAngle) {
        for (int c : b.colliders) MarkDirty(c);
        b.shapePosition = b.state.position;
        b.shapeAngle = b.state.angle;
      }
    }
  Refresh();
  UpdateContacts();
}

void PhysicsWorld::UpdateContacts() {
  // Candidate pairs: every collider that moved or changed against what its box meets.
  _candidates.clear();
  for (int id : _changed) {
    const Collider& x = _colliders[size_t(id)];
    if (!x.alive || !x.changed || x.proxy < 0) continue;
    _tree.Query(x.shape.bounds(), [&](int other) {
      if (other == id) return;
      const Collider& y = _colliders[size_t(other)];
      if (!Allowed(x, y)) return;
      int lo, hi;
      const uint64_t key = KeyOf(id, other, lo, hi);
      _candidates.push_back({key, lo, hi, false});
    });
  }
  std::sort(_candidates.begin(), _candidates.end(), [](const Candidate& p, const Candidate& q) { return p.key < q.key; });
  // A pair is found twice when both its colliders changed. Dropping the repeat before the overlap
  // test means each pair is tested once.
  _candidates.erase(std::unique(_candidates.begin(), _candidates.end(),
                                [](const Candidate& p, const Candidate& q) { return p.key == q.key; }),
                    _candidates.end());
  for (Candidate& k : _candidates)
    k.overlapping = Shape::Overlap(_colliders[size_t(k.a)].shape, _colliders[size_t(k.b)].shape);

  // Merge with the previous contacts. A contact of a collider that moved or changed and that
  // is not a candidate any more has ended (its boxes parted); others keep their state.
  _nextContacts.clear();
  _begins.clear();
  auto isVolatile = [&](const Contact& c) { return _colliders[size_t(c.a)].changed || _colliders[size_t(c.b)].changed; };
  // Both lists are sorted by key, so one walk in step sorts every pair into old only, new only or
  // both, and _nextContacts comes out sorted too.
  size_t i = 0, j = 0;
  while (i < _contacts.size() || j < _candidates.size()) {
    if (j == _candidates.size() || (i < _contacts.size() && _contacts[i].key < _candidates[j].key)) {
      const Contact& c = _contacts[i++];
      if (isVolatile(c))
        _events.push_back({c.a, c.b, false});
      else
        _nextContacts.push_back(c);
    } else if (i == _contacts.size() || _candidates[j].key < _contacts[i].key) {
      const Candidate& k = _candidates[j++];
      if (k.overlapping) {
        _nextContacts.push_back({k.key, k.a, k.b});
        _begins.push_back({k.a, k.b, true});
      }
    } else {
      const Candidate& k = _candidates[j++];
      const Contact& c = _contacts[i++];
      if (k.overlapping)
        _nextContacts.push_back(c);
      else
        _events.push_back({c.a, c.b, false});
    }
  }
  _contacts.swap(_nextContacts);
  // Begins were collected apart so that all the ends come first in _events.
  _events.insert(_events.end(), _begins.begin(), _begins.end());

  // Cleared only now, because isVolatile reads the flags throughout the merge.
  for (int id : _changed) _colliders[size_t(id)].changed = false;
  _changed.clear();
}
