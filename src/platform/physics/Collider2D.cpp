/*
 * Connects a collider to its scene's physics: enabling adds it to the system, disabling removes
 * it, and setters store their value before forwarding it. An _id of zero or more means live, and
 * _system is used only behind that check or a null check.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Scene.h"

namespace {
uint32_t NextSerial() {
  static uint32_t next = 0;
  return ++next;
}
}  // namespace

Collider2D::Collider2D() : _serial(NextSerial()) {}

void Collider2D::SetTrigger(bool trigger) {
  _isTrigger = trigger;
  if (_id >= 0) _system->world().SetTrigger(_id, trigger);
}

void Collider2D::SetOffset(Vec2 offset) {
  _offset = offset;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  if (_id >= 0) PushShape(_system->world(), _id);
}

bool Collider2D::OverlapPoint(Vec2 point) const { return _id >= 0 && _system->world().OverlapPoint(_id, point); }

Aabb Collider2D::bounds() const { return _id >= 0 ? _system->world().shape(_id).bounds() : Aabb{}; }

void Collider2D::OnEnable() { scene().System<PhysicsSystem>().Add(*this); }

void Collider2D::OnDisable() {
  if (_system) _system->Remove(*this);
}
