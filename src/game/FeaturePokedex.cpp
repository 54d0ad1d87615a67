#include "game/FeaturePokedex.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"

void FeaturePokedex::OnApplyTesting() {
  GameManager* g = GameManager::api();
  if (!g) {
    Log::Warning("FEATURES", "FeaturePokedex: no game controller yet, nothing applied");
    return;
  }
  g->EnablePokedex = true;
}
