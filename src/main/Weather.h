// Weather: the environment's particles over the view — falling snow, blowing sand, drifting
// pollen — carried by each camera so they stay on screen wherever it looks.
#pragma once

#include <string>

class GameObject;
class Scene;

namespace Weather {
GameObject* Attach(Scene& scene, GameObject& camera);  // one weather object under the camera
void Apply(const std::string& environment);           // "snow", "desert", "meadow"
}  // namespace Weather
