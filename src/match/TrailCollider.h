// TrailCollider: marks a trail's edge collider with its owner. IsActive is set again at every
// trail update; a participant touching its own trail dies only while it is set.
#pragma once

#include "platform/scene/Component.h"

class TrailCollider : public Component {
public:
  int OwnerID = 0;
  bool IsActive = true;

  void Init() { IsActive = true; }
};
