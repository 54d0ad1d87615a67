#include "game/FeatureNewCutAlgo.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"

void FeatureNewCutAlgo::OnApplyTesting() {
  GameManager* g = GameManager::api();
  if (!g) {
    Log::Warning("FEATURES", "FeatureNewCutAlgo: no game controller yet, nothing applied");
    return;
  }
  g->EnableNewCutAlgo = true;
}
