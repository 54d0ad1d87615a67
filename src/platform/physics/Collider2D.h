// Collider2D: the part of a scene object that the 2D physics sees. The concrete shapes are
// CircleCollider2D, BoxCollider2D, PolygonCollider2D and EdgeCollider2D.
//
// - A collider takes part while it is live (enabled, its object active). It carries its
//   object's tag and layer (read when asked, so a layer change is seen by the next query).
// - Trigger contacts: while two colliders' shapes overlap (share area; one merely holding the
//   other's centre is not needed), with at least one of them a trigger, every live component
//   of both objects hears OnTriggerEnter2D(other) once and OnTriggerExit2D(other) when they
//   part. Two outline colliders (polygon, edge) without a rigid body never meet: territories,
//   trails and the border ring overlap all the time and nobody listens. Circles and boxes meet
//   everything, which is how a territory reaches a coin.
// - Enter and exit calls come from the physics step, exits before enters, each in the order
//   the colliders were created. A collider that stops being live (disabled, object
//   deactivated or destroyed) ends each of its contacts at once with an exit call, before the
//   call that disabled it returns: the other side hears it, and so does its own object if that
//   stays live (the collider alone disabled). A participant inside a dying territory thus
//   hears it leave, and can still reach the territory from the collider it is handed.
// - Points and sizes take effect at once for queries; a moved transform takes effect at the
//   next physics step (or Physics2D::SyncTransforms).
// - A collider on an object with a Rigidbody2D (or below one) moves with that body; a solid
//   circle on a body is what keeps the body out of solid colliders.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/physics/Aabb.h"
#include "platform/scene/Component.h"

class PhysicsSystem;
class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
public:
  Collider2D();

  bool isTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);
  Vec2 offset() const { return _offset; }  // local, added to the shape's points or centre
  void SetOffset(Vec2 offset);

  Rigidbody2D* attachedRigidbody() const { return _body; }
  bool OverlapPoint(Vec2 point) const;  // the world point lies in this collider's shape
  Aabb bounds() const;                  // world box of the shape; empty while not live

  void OnEnable() override;
  void OnDisable() override;

protected:
  // Hands the local geometry (offset applied) to the world.
  virtual void PushShape(PhysicsWorld& world, int id) const = 0;
  void ShapeChanged();  // call after changing the local geometry

private:
  friend class PhysicsSystem;
  PhysicsSystem* _system = nullptr;
  int _id = -1;          // world collider id while live
  uint32_t _serial = 0;  // creation order
  bool _isTrigger = false;
  Vec2 _offset{0, 0};
  Rigidbody2D* _body = nullptr;
};
