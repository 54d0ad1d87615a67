#include "game/FeatureSlowerTrail.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"

void FeatureSlowerTrail::OnApplyTesting() {
  GameManager* g = GameManager::api();
  if (!g) {
    Log::Warning("FEATURES", "FeatureSlowerTrail: no game controller yet, nothing applied");
    return;
  }
  g->EnableSlowTailBurn = true;
}
