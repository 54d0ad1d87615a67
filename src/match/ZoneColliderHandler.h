// ZoneColliderHandler: sits on a territory's collider object and hands the coins the
// territory touches to its owner.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Player;

class ZoneColliderHandler : public Component {
public:
  Ref<Player> playerOwned;  // the territory's owner

  void initZoneCollected(Player* owner);
  void OnTriggerEnter2D(Collider2D& other) override;
};
