#include "game/FeatureSkin.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"

void FeatureSkin::OnApplyTesting() {
  GameManager* g = GameManager::api();
  if (!g) {
    Log::Warning("FEATURES", "FeatureSkin: no game controller yet, nothing applied");
    return;
  }
  g->EnableSkins = g->EnableAchievements = g->EnableFeedbacks = g->EnableNewHome = true;
}
