// Cameras: the match's two views and what goes with them.
//
// - The gameplay camera follows the human. CameraFraming keeps the participant at the lower
//   middle of the view (more of the arena ahead, above it on screen) at any zoom, so the
//   game controller's AdaptCamera can tween the size alone; its Background is a gradient plane
//   far behind, scaled with the zoom by the same call.
// - The home camera shows the arena with the bots roaming: it drifts slowly round the middle,
//   its size taken from the arena's radius.
// - CameraDirector shows one of them: the gameplay view while a match is on, else home.
//
// Both look at the plane tilted by kTilt about x, which turns what lies behind the plane (the
// arena's shadow copy 0.8 behind) into a band below its lower edge: the arena's thickness.
#pragma once

#include "looks/ViewTilt.h"

#include <memory>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Camera;
class GameObject;
class Material;
class Scene;

namespace Cameras {
constexpr float kTilt = Looks::kViewTilt;  // degrees about x
constexpr float kViewDistance = 60;   // arena units from a camera to what it looks at
constexpr int kBackgroundDrawOrder = 1000;

// A tilted camera looking at `focus` from kViewDistance with `focus` at `heightFraction` of the
// view height from the bottom: the camera's position minus the focus.
Vec3 OffsetFor(float orthographicSize, float heightFraction);

GameObject* MakeGameplayCamera(Scene& scene);  // Camera, CameraFraming, FollowTarget, "Background" child
GameObject* MakeHomeCamera(Scene& scene);      // Camera, HomeCameraDrift, "Background" child
const std::shared_ptr<Material>& BackgroundMaterial();  // shared by both backgrounds: "_Color" is the environment's
}  // namespace Cameras

class CameraFraming : public Component {
public:
  float heightFraction = 0.38f;  // of the view height, from the bottom

  void Awake() override;
  void LateUpdate() override;  // before the follow behaviour of the same object applies the offset

private:
  Camera* _camera = nullptr;
};

class HomeCameraDrift : public Component {
public:
  float sizePerRadius = 0.42f;     // orthographic size over the arena's radius
  float driftPerRadius = 0.28f;    // radius of the drift circle over the arena's radius
  float periodSeconds = 150;       // one round of the drift

  void Awake() override;
  void LateUpdate() override;

private:
  Camera* _camera = nullptr;
};

class CameraDirector : public Component {
public:
  Ref<GameObject> gameplay, home;  // camera objects, each with a "Background" child

  void LateUpdate() override;
  bool showsMatch() const { return _match; }

private:
  void Show(GameObject* cameraObject, bool shown);
  bool _match = false;
  bool _first = true;
};
