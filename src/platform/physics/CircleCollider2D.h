// CircleCollider2D: a disc of `radius` arena units around the offset. The radius scales with
// the larger of the object's x and y scales.
#pragma once

#include "platform/physics/Collider2D.h"

class CircleCollider2D : public Collider2D {
public:
  float radius() const { return _radius; }
  void SetRadius(float radius);

protected:
  void PushShape(PhysicsWorld& world, int id) const override;

private:
  float _radius = 0.5f;
};
