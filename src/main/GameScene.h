// GameScene: builds the game scene: the managers in their creation order (registry before
// game controller), the arena, the gameplay camera, the joystick, and the templates of a
// territory and a participant with their authored values.
#pragma once

class Scene;
class GameObject;

struct GameSceneRefs {
  GameObject* managers = nullptr;
  GameObject* arena = nullptr;
  GameObject* camera = nullptr;
  GameObject* joystick = nullptr;
};

GameSceneRefs BuildGameScene(Scene& scene);
