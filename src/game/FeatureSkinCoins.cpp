/*
 * Raises four controller flags, with coins where FeatureSkin has achievements.
 */
#include "game/FeatureSkinCoins.h"

#include "game/GameManager.h"

void FeatureSkinCoins::OnApplyTesting() {
  if (GameManager* g = Game()) {
    g->EnableSkins = g->EnableFeedbacks = g->EnableCoins = g->EnableNewHome = true;
  }
}
