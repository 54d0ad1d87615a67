/*
 * Raises one controller flag; without a controller nothing changes.
 */
#include "game/FeatureNewCutAlgo.h"

#include "game/GameManager.h"

void FeatureNewCutAlgo::OnApplyTesting() {
  if (GameManager* g = Game()) {
    g->EnableNewCutAlgo = true;
  }
}
