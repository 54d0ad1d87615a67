#include "game/FeatureMediumSpeed.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"

void FeatureMediumSpeed::OnApplyTesting() {
  GameManager* g = GameManager::api();
  if (!g) {
    Log::Warning("FEATURES", "FeatureMediumSpeed: no game controller yet, nothing applied");
    return;
  }
  g->EnableMediumSpeed = true;
  g->SetSpeedValues(0);
}
