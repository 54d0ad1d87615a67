/*
 * Raises a flag that disables, unlike the Enable flags of other features.
 */
#include "game/FeatureWithoutCrown.h"

#include "game/GameManager.h"

void FeatureWithoutCrown::OnApplyTesting() {
  if (GameManager* g = Game()) {
    g->CrownDisabled = true;
  }
}
