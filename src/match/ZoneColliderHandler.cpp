/*
 * Filters what touches the territory's trigger by the CollectAble tag and passes the coin the
 * owner, looked up at the moment of contact.
 */
#include "match/ZoneColliderHandler.h"

#include "match/CollectAbleObject.h"
#include "match/Player.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

void ZoneColliderHandler::initZoneCollected(Player* owner) { playerOwned = owner; }

void ZoneColliderHandler::OnTriggerEnter2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (!o.CompareTag("CollectAble")) return;
  if (CollectAbleObject* coin = o.GetComponent<CollectAbleObject>()) coin->collected(playerOwned.get());
}
