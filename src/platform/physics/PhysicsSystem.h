// PhysicsSystem: the scene's 2D physics, stepped once per frame in the physics phase (after
// input, before Update). One step, with the frame's game time dt:
//   transforms -> world (colliders that moved, bodies) -> integrate bodies, keep them out of
//   solids -> transforms <- bodies -> trigger contacts -> OnTriggerExit2D, then
//   OnTriggerEnter2D calls.
// A frame with dt = 0 (time scale 0) does not step: nothing moves and no contact starts or
// ends, until time runs again.
//
// The components register themselves; game code uses Physics2D for queries. world() is the
// plain core, for tools that need it (the path service).
#pragma once

#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneSystem.h"

class Collider2D;
class Rigidbody2D;
class GameObject;

class PhysicsSystem : public SceneSystem {
public:
  static constexpr SystemPhase kPhase = SystemPhase::Physics;
  explicit PhysicsSystem(Scene& scene) : SceneSystem(scene) {}

  void Step(float deltaTime) override;
  void SyncTransforms();  // pushes every collider's transform to the world now

  PhysicsWorld& world() { return _world; }
  Collider2D* ColliderOf(int id) const { return id >= 0 && size_t(id) < _byId.size() ? _byId[size_t(id)] : nullptr; }

private:
  friend class Collider2D;
  friend class Rigidbody2D;
  struct Pending {
    Collider2D* a;
    Collider2D* b;
    bool begin;
  };

  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  void Attach(Collider2D& collider);  // finds and records the body it moves with
  Affine2 TransformOf(const Collider2D& collider) const;
  void Deliver(const Pending& event);
  void Notify(GameObject& object, Collider2D& other, bool begin);
  bool IsPendingBegin(const Collider2D* a, const Collider2D* b) const;

  PhysicsWorld _world;
  std::vector<Collider2D*> _byId;  // world collider id -> component
  std::vector<Collider2D*> _colliders;
  std::vector<Rigidbody2D*> _bodies;
  std::vector<Pending> _dispatch;
  size_t _cursor = 0;
  bool _dispatching = false;
};
