// BoxCollider2D: a rectangle of `size` arena units centred on the offset, turned and scaled
// with its object.
#pragma once

#include "platform/physics/Collider2D.h"

class BoxCollider2D : public Collider2D {
public:
  Vec2 size() const { return _size; }
  void SetSize(Vec2 size);

protected:
  void PushShape(PhysicsWorld& world, int id) const override;

private:
  Vec2 _size{1, 1};
};
