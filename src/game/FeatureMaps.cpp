#include "game/FeatureMaps.h"

#include "game/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/UIManager.h"

void FeatureMaps::OnApplyTesting() {
  if (GameManager* g = Game()) {
    g->EnableMaps = true;
  }
  // The map list is offered only where maps are on.
  if (UIManager* hub = UIManager::Instance; hub && hub->mapRefs.MapsButton) hub->mapRefs.MapsButton->gameObject().SetActive(true);
}
