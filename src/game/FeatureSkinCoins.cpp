#include "game/FeatureSkinCoins.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"

void FeatureSkinCoins::OnApplyTesting() {
  GameManager* g = GameManager::api();
  if (!g) {
    Log::Warning("FEATURES", "FeatureSkinCoins: no game controller yet, nothing applied");
    return;
  }
  g->EnableSkins = g->EnableFeedbacks = g->EnableCoins = g->EnableNewHome = true;
}
