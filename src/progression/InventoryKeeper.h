// InventoryKeeper: holds the run's inventory on the game's managers object and finishes, once
// the coins are loaded, a purchase a kill of the game interrupted.
#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "progression/InventoryManager.h"

class InventoryKeeper : public Component {
public:
  std::unique_ptr<InventoryManager> inventory;
  void Start() override;
};
