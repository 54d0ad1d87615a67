/*
 * Raises EnableSpeed, then has the controller set its speed values.
 */
#include "game/FeatureSpeed.h"

#include "game/GameManager.h"

void FeatureSpeed::OnApplyTesting() {
  if (GameManager* g = Game()) {
    g->EnableSpeed = true;
    g->SetSpeedValues(0);
  }
}
