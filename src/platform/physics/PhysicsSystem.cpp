#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cstdint>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
Affine2 BodyPose(const Rigidbody2D& body) {
  const Vec3 p = body.transform().position();
  return Affine2::Pose({p.x, p.y}, glm::radians(body.transform().eulerZ()));
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsSystem::Add(Collider2D& c) {
  if (c._id >= 0) return;
  c._system = this;
  const int id = _world.CreateCollider(c._serial);
  c._id = id;
  if (size_t(id) >= _byId.size()) _byId.resize(size_t(id) + 1, nullptr);
  _byId[size_t(id)] = &c;
  _colliders.push_back(&c);
  _world.SetTrigger(id, c._isTrigger);
  _world.SetLayer(id, c.gameObject().layer);
  Attach(c);
  c.PushShape(_world, id);
  _world.SetTransform(id, TransformOf(c));
}

void PhysicsSystem::Remove(Collider2D& c) {
  if (c._id < 0) return;
  std::vector<ContactEvent> ended;  // local: a callback below may disable another collider
  _world.DestroyCollider(c._id, &ended);
  _byId[size_t(c._id)] = nullptr;
  c._id = -1;
  c._body = nullptr;
  _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), &c), _colliders.end());
  // The world handed back ids; the other side is still registered, this side is c.
  std::vector<Pending> exits;
  for (const ContactEvent& e : ended) {
    Collider2D* a = e.a >= 0 ? _byId[size_t(e.a)] : nullptr;
    Collider2D* b = e.b >= 0 ? _byId[size_t(e.b)] : nullptr;
    if (!a) a = &c;
    if (!b) b = &c;
    // A contact whose enter has not been told yet ends silently, and its enter is dropped.
    if (_dispatching && IsPendingBegin(a, b)) continue;
    exits.push_back({a, b, false});
  }
  for (const Pending& p : exits) Deliver(p);
}

void PhysicsSystem::Add(Rigidbody2D& body) {
  if (body._id >= 0) return;
  body._system = this;
  body._id = _world.CreateBody();
  BodyState& s = _world.body(body._id);
  const Vec3 p = body.transform().position();
  s.position = {p.x, p.y};
  s.angle = glm::radians(body.transform().eulerZ());
  _bodies.push_back(&body);
  for (Collider2D* c : _colliders) Attach(*c);
}

void PhysicsSystem::Remove(Rigidbody2D& body) {
  if (body._id < 0) return;
  _world.DestroyBody(body._id);
  body._id = -1;
  _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), &body), _bodies.end());
  for (Collider2D* c : _colliders) Attach(*c);
}

void PhysicsSystem::Attach(Collider2D& c) {
  Rigidbody2D* found = nullptr;
  for (Transform* t = &c.transform(); t && !found; t = t->parent())
    if (Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->_id >= 0) found = rb;
  c._body = found;
  _world.Attach(c._id, found ? found->_id : -1);
  // One object, or one body, never meets itself.
  const void* owner = found ? static_cast<const void*>(found) : static_cast<const void*>(&c.gameObject());
  _world.SetGroup(c._id, uint64_t(reinterpret_cast<uintptr_t>(owner)));
  _world.SetTransform(c._id, TransformOf(c));
}

Affine2 PhysicsSystem::TransformOf(const Collider2D& c) const {
  const Affine2 world = Affine2::FromMatrix(c.transform().LocalToWorld());
  return c._body ? BodyPose(*c._body).Inverse() * world : world;
}

void PhysicsSystem::SyncTransforms() {
  for (Collider2D* c : _colliders) {
    _world.SetTransform(c->_id, TransformOf(*c));
    _world.SetLayer(c->_id, c->gameObject().layer);
  }
}

// ---------------------------------------------------------------------------------------------
// Step

void PhysicsSystem::Step(float dt) {
  if (dt <= 0) return;

  // Bodies and colliders from their transforms
  for (Rigidbody2D* rb : _bodies) {
    BodyState& s = _world.body(rb->_id);
    const Vec3 p = rb->transform().position();
    s.position = {p.x, p.y};
    s.angle = glm::radians(rb->transform().eulerZ());
    s.velocity = rb->velocity;
    s.angularVelocity = glm::radians(rb->angularVelocity);
    s.drag = rb->drag;
    s.kinematic = rb->isKinematic;
  }
  SyncTransforms();

  _world.Step(dt);

  // Bodies back to their transforms
  for (Rigidbody2D* rb : _bodies) {
    const BodyState& s = _world.body(rb->_id);
    Transform& t = rb->transform();
    const Vec3 p = t.position();
    if (s.position.x != p.x || s.position.y != p.y) t.SetPosition({s.position.x, s.position.y, p.z});
    if (rb->angularVelocity != 0) t.SetEulerZ(glm::degrees(s.angle));
    rb->velocity = s.velocity;
  }

  // Trigger calls: the world's events name ids, which a callback may free and reuse, so they
  // become components before the first call.
  _dispatch.clear();
  for (const ContactEvent& e : _world.events()) {
    Collider2D* a = ColliderOf(e.a);
    Collider2D* b = ColliderOf(e.b);
    if (a && b) _dispatch.push_back({a, b, e.begin});
  }
  _dispatching = true;
  for (_cursor = 0; _cursor < _dispatch.size(); ++_cursor) {
    const Pending event = _dispatch[_cursor];
    // An earlier call may have disabled one of them: its contacts ended without an enter.
    if (event.begin && (event.a->_id < 0 || event.b->_id < 0 || !_world.HasContact(event.a->_id, event.b->_id)))
      continue;
    Deliver(event);
  }
  _dispatching = false;
  _dispatch.clear();
}

bool PhysicsSystem::IsPendingBegin(const Collider2D* a, const Collider2D* b) const {
  for (size_t i = _cursor + 1; i < _dispatch.size(); ++i) {
    const Pending& p = _dispatch[i];
    if (p.begin && ((p.a == a && p.b == b) || (p.a == b && p.b == a))) return true;
  }
  return false;
}

void PhysicsSystem::Deliver(const Pending& event) {
  auto tell = [&](Collider2D& self, Collider2D& other) {
    GameObject& object = self.gameObject();
    Notify(object, other, event.begin);
    if (Rigidbody2D* rb = self._body; rb && &rb->gameObject() != &object) Notify(rb->gameObject(), other, event.begin);
  };
  tell(*event.a, *event.b);
  tell(*event.b, *event.a);
}

void PhysicsSystem::Notify(GameObject& object, Collider2D& other, bool begin) {
  // By index: a callback may add components to the object (they are not told this time).
  const size_t count = object.components().size();
  for (size_t i = 0; i < count && i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    if (!c->isActiveAndEnabled() || c->isDestroyPending()) continue;
    if (begin)
      c->OnTriggerEnter2D(other);
    else
      c->OnTriggerExit2D(other);
  }
}
