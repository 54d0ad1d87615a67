/*
 * Raises the controller's flag, then has it set its speed values.
 */
#include "game/FeatureMediumSpeed.h"

#include "game/GameManager.h"

void FeatureMediumSpeed::OnApplyTesting() {
  if (GameManager* g = Game()) {
    g->EnableMediumSpeed = true;
    g->SetSpeedValues(0);
  }
}
