// GameLauncher: the start and the restart of the game. The loading scene comes first, so a
// screen shows at once; the game scene is built behind it and takes over once built. When the
// game asks for a restart (back after a long absence), the same happens again with a fresh
// game scene on the same store.
//
// - showFrame draws one frame of a scene (the window driver); empty: nothing is drawn.
// - onGameScene hands the new game scene to the driver before the loading scene goes.
// - Stepping the loading scene never disturbs the game scene's clock values.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class Scene;

class GameLauncher {
public:
  using Build = std::function<void(Scene&)>;

  explicit GameLauncher(Build build);
  ~GameLauncher();

  std::function<void(Scene&)> showFrame;
  std::function<void(Scene&)> onGameScene;

  Scene& Launch();       // the loading screen, then the game scene; returns it
  bool ReloadIfAsked();  // after a frame: true when the game scene was rebuilt
  Scene* game() const { return _game.get(); }
  const std::vector<float>& fillsShown() const { return _fills; }  // the bar in each loading frame
  int launches() const { return _launches; }

private:
  Build _build;
  std::unique_ptr<Scene> _game;
  std::vector<float> _fills;
  int _launches = 0;
};
