/*
 * Raises the same four controller flags as FeatureSkin, then EnableLevelKill as well.
 */
#include "game/FeatureSkinGrowing.h"

#include "game/GameManager.h"

void FeatureSkinGrowing::OnApplyTesting() {
  if (GameManager* g = Game()) {
    g->EnableSkins = g->EnableAchievements = g->EnableFeedbacks = g->EnableNewHome = true;
    g->EnableLevelKill = true;
  }
}
