#include "game/FeatureMaps.h"

#include "game/GameManager.h"

void FeatureMaps::OnApplyTesting() {
  if (GameManager* g = Game()) {
    g->EnableMaps = true;
  }
}
