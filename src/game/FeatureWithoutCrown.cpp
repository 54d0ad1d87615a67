#include "game/FeatureWithoutCrown.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"

void FeatureWithoutCrown::OnApplyTesting() {
  GameManager* g = GameManager::api();
  if (!g) {
    Log::Warning("FEATURES", "FeatureWithoutCrown: no game controller yet, nothing applied");
    return;
  }
  g->CrownDisabled = true;
}
