/*
 * Raises the controller's EnableSlowTailBurn flag and does nothing else.
 */
#include "game/FeatureSlowerTrail.h"

#include "game/GameManager.h"

void FeatureSlowerTrail::OnApplyTesting() {
  if (GameManager* g = Game()) {
    g->EnableSlowTailBurn = true;
  }
}
