// TweenSystem: plays the tweens of one scene, after LateUpdate and before rendering, so a
// frame draws what the tweens set in it. Made on first use by Tweens (scene.System<...>()).
//
// - A tween made during a frame starts counting time in the next frame (the time of the
//   frame it was made in has already passed).
// - Scaled time by default; a tween set to ignore the time scale counts unscaled seconds.
// - A tween linked to an object (every transform tween is) is killed silently, without its
//   completion call, in the first step after the object is destroyed.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/SceneSystem.h"

class Tween;
class Object;

class TweenSystem : public SceneSystem {
public:
  static constexpr SystemPhase kPhase = SystemPhase::Tweens;
  explicit TweenSystem(Scene& scene) : SceneSystem(scene) {}

  void Step(float deltaTime) override;  // deltaTime: game seconds

  void Add(std::shared_ptr<Tween> tween);
  int ActiveCount() const;  // tweens playing on their own (sequences count as one)

private:
  std::vector<std::shared_ptr<Tween>> _tweens;
  std::vector<std::shared_ptr<Tween>> _added;  // made since the last step began
};
