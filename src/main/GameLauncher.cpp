/*
 * Runs the switch from a loading scene to a freshly built game scene, for the first start and for
 * restarts. Launch shows the bar at 0, drops the old game, shows 0.1, builds the new one, shows
 * the loaded mark and hands over. ReloadIfAsked goes through the same path when the controller has
 * asked for it.
 */
#include "main/GameLauncher.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "ui/ChangeToMainScene.h"
#include "ui/LoadingLayout.h"

namespace {
// Time belongs to the current scene; a frame of the loading scene must leave the game's alone.
struct TimeValues {
  float deltaTime, unscaledDeltaTime, timeScale;
  double time, unscaledTime, realtimeSinceStartup;
  int frameCount;
  static TimeValues Read() {
    return {Time::deltaTime, Time::unscaledDeltaTime, Time::timeScale, Time::time,
            Time::unscaledTime, Time::realtimeSinceStartup, Time::frameCount};
  }
  void Write() const {
    Time::deltaTime = deltaTime;
    Time::unscaledDeltaTime = unscaledDeltaTime;
    Time::timeScale = timeScale;
    Time::time = time;
    Time::unscaledTime = unscaledTime;
    Time::realtimeSinceStartup = realtimeSinceStartup;
    Time::frameCount = frameCount;
  }
};
}  // namespace

GameLauncher::GameLauncher(Build build) : _build(std::move(build)) {}

// Defined here because destroying the unique_ptr needs the full Scene type, which the header only
// declares.
GameLauncher::~GameLauncher() = default;

Scene& GameLauncher::Launch() {
  ++_launches;
  auto loading = std::make_unique<Scene>();
  ChangeToMainScene* bar = LoadingLayout::Build(*loading);
  auto show = [&](float progress) {
    bar->SetProgress(progress);
    _fills.push_back(bar->fill());
    if (showFrame) showFrame(*loading);
  };
  show(0);
  _game.reset();  // the game's managers are single: the old ones go before the new are made
  show(0.1f);
  auto game = std::make_unique<Scene>();
  _build(*game);
  // Read after the build and before the last loading frame, so whatever that frame does to the
  // clock is undone by Write.
  const TimeValues gameTime = TimeValues::Read();
  show(ChangeToMainScene::kLoaded);
  gameTime.Write();
  _game = std::move(game);
  if (onGameScene) onGameScene(*_game);
  loading.reset();
  if (GameManager* controller = GameManager::api()) controller->loadFlashScreenComplete();
  return *_game;
}

bool GameLauncher::ReloadIfAsked() {
  GameManager* game = GameManager::api();
  if (!game || !game->reloadRequested) return false;
  Log::Info("launch", "back after a long absence: the game starts again");
  // This destroys the scene the controller came from, so the game pointer must not be used
  // afterwards.
  Launch();
  return true;
}
