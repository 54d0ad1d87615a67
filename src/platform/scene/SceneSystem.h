// SceneSystem: an engine service stepped by the scene at a fixed place in the frame
// (physics, tweens, rendering). A system type declares its place as
// `static constexpr SystemPhase kPhase` and a constructor taking Scene&.
#pragma once

class Scene;
class Component;

enum class SystemPhase { Input = 0, Physics = 1, Tweens = 2, Render = 3 };

class SceneSystem {
public:
  explicit SceneSystem(Scene& scene) : _scene(scene) {}
  virtual ~SceneSystem() = default;
  virtual void Step(float deltaTime) = 0;  // deltaTime: game seconds of this frame

  Scene& scene() const { return _scene; }
  // Called when a component is about to be destroyed, so a system can drop what refers to it.
  virtual void OnComponentDestroyed(Component& /*component*/) {}

private:
  Scene& _scene;
};
