/*
 * Raises a single flag on the controller, if there is one.
 */
#include "game/FeaturePokedex.h"

#include "game/GameManager.h"

void FeaturePokedex::OnApplyTesting() {
  if (GameManager* g = Game()) {
    g->EnablePokedex = true;
  }
}
