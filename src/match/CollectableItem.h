// CollectableItem: a simpler pickup that goes away at the first trigger contact. The game
// places none; the coin-collect effect of the HUD is what it would play.
#pragma once

#include "platform/scene/Component.h"

class CollectableItem : public Component {
public:
  int _quantity = 1;

  void OnTriggerEnter2D(Collider2D& other) override;
};
