// GameScene: builds the game scene: the managers in their creation order (registry before
// game controller), the arena and its ground marks, the gameplay and home cameras, the joystick,
// and the templates of a territory and a participant with their authored values and looks.
#pragma once

class Scene;
class GameObject;

struct GameSceneRefs {
  GameObject* managers = nullptr;
  GameObject* arena = nullptr;
  GameObject* camera = nullptr;      // the gameplay camera
  GameObject* homeCamera = nullptr;
  GameObject* decor = nullptr;       // marks on the ground
  GameObject* joystick = nullptr;
};

GameSceneRefs BuildGameScene(Scene& scene);
