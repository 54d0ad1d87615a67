#include "game/FeatureMaps.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"

void FeatureMaps::OnApplyTesting() {
  GameManager* g = GameManager::api();
  if (!g) {
    Log::Warning("FEATURES", "FeatureMaps: no game controller yet, nothing applied");
    return;
  }
  g->EnableMaps = true;
}
