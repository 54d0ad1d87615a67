/*
 * Gives features one way to reach the game controller; the result can be null and must be tested.
 */
#include "game/AbstractFeature.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

GameManager* AbstractFeature::Game() const {
  GameManager* game = GameManager::api();
  if (!game) Log::Warning("FEATURES", gameObject().name + ": no game controller yet, nothing applied");
  return game;
}
