/*
 * Pays the human for a coin and retires the coin object. The payment comes before the used-up
 * check, so `died` limits only the shrinking and the destruction to one run.
 */
#include "match/CollectAbleObject.h"

#include "match/MatchFeedback.h"
#include "match/Player.h"
#include "match/ZoneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "ui/UIManager.h"

void CollectAbleObject::collected(Player* playerCollect) {
  ZoneManager* registry = ZoneManager::instance;
  Player* human = registry ? registry->myPlayer.get() : nullptr;
  // A bot's pickup is heard too, as loud as its distance to the human allows.
  if (collectType == CollectionType::Coin && playerCollect && human) MatchFeedback::PlayNearHuman("coin", transform().position());
  if (collectType == CollectionType::Coin && playerCollect && human && playerCollect->OwnerID == human->OwnerID) {
    human->goldForKill += value;
    human->coinCollectedInMap += 1;
    if (UIManager* hub = UIManager::Instance) hub->PlayFeedback(UIManager::GainText(value), UIManager::kCoinFeedbackColor);
  }
  if (died) return;
  died = true;
  // The "ObjectCollected" animation: no territory may collect the coin again while it goes.
  std::vector<Collider2D*> colliders;
  gameObject().GetComponents<Collider2D>(colliders);
  for (Collider2D* c : colliders) c->SetEnabled(false);
  // The tween outlives this call, so it holds a Ref and tests it, in case the coin is destroyed
  // during the 0.3 s.
  Ref<GameObject> self = &gameObject();
  Tweens::Scale(transform(), Vec3(0), kCollectedSeconds).OnComplete([self] {
    if (self) self->scene().Destroy(self.get());
  });
}
