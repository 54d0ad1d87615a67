/*
 * Hands the inventory the current coin balance and a way to spend, so that an unfinished purchase
 * can be settled, and does nothing without an inventory or a game manager.
 */
#include "progression/InventoryKeeper.h"

#include "game/GameManager.h"

void InventoryKeeper::Start() {
  GameManager* game = GameManager::api();
  if (!inventory || !game) return;
  inventory->FinishPendingPurchase(game->Coins(), [game](int price) { return game->SpendCoins(price); });
}
