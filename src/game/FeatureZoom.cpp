#include "game/FeatureZoom.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"

void FeatureZoom::OnApplyTesting() {
  GameManager* g = GameManager::api();
  if (!g) {
    Log::Warning("FEATURES", "FeatureZoom: no game controller yet, nothing applied");
    return;
  }
  g->EnableNewZoom = true;
  g->SetZoomValues();
}
