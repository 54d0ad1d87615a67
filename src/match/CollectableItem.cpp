/*
 * Destroys its own object on trigger contact, whichever collider touched it.
 */
#include "match/CollectableItem.h"

#include "platform/scene/Scene.h"

void CollectableItem::OnTriggerEnter2D(Collider2D& /*other*/) { scene().Destroy(&gameObject()); }
