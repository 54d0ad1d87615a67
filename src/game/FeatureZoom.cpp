/*
 * Raises the controller's zoom flag, then has it set its zoom values.
 */
#include "game/FeatureZoom.h"

#include "game/GameManager.h"

void FeatureZoom::OnApplyTesting() {
  if (GameManager* g = Game()) {
    g->EnableNewZoom = true;
    g->SetZoomValues();
  }
}
