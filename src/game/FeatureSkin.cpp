/*
 * Raises four controller flags together; achievements are included, coins are not.
 */
#include "game/FeatureSkin.h"

#include "game/GameManager.h"

void FeatureSkin::OnApplyTesting() {
  if (GameManager* g = Game()) {
    g->EnableSkins = g->EnableAchievements = g->EnableFeedbacks = g->EnableNewHome = true;
  }
}
