#include "game/FeatureSkinGrowing.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"

void FeatureSkinGrowing::OnApplyTesting() {
  GameManager* g = GameManager::api();
  if (!g) {
    Log::Warning("FEATURES", "FeatureSkinGrowing: no game controller yet, nothing applied");
    return;
  }
  g->EnableSkins = g->EnableAchievements = g->EnableFeedbacks = g->EnableNewHome = true;
  g->EnableLevelKill = true;
}
