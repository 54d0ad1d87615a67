// CollectAbleObject: a coin lying on the arena (tag "CollectAble", with a trigger collider).
// Territories collect coins, participants do not: when a territory comes to cover the coin,
// its ZoneColliderHandler hands the coin to the territory's owner. Only the human is paid;
// a bot's territory uses the coin up for nothing.
#pragma once

#include "platform/scene/Component.h"

class Player;

enum class CollectionType { Coin = 0 };

class CollectAbleObject : public Component {
public:
  CollectionType collectType = CollectionType::Coin;
  int value = 0;      // coins paid to the human
  bool died = false;  // used up

  // Pays the human when it is `playerCollect` (every call), then plays the collected
  // animation once: the coin stops being collectable, shrinks away and is destroyed.
  void collected(Player* playerCollect);

  static constexpr float kCollectedSeconds = 0.3f;
};
