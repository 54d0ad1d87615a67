#include "game/FeatureSpeed.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"

void FeatureSpeed::OnApplyTesting() {
  GameManager* g = GameManager::api();
  if (!g) {
    Log::Warning("FEATURES", "FeatureSpeed: no game controller yet, nothing applied");
    return;
  }
  g->EnableSpeed = true;
  g->SetSpeedValues(0);
}
