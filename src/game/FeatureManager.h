// FeatureManager: applies the Validated features among its object's components and its active
// descendants, in hierarchy order, in its creation step. Its object is made after the managers
// the features touch (the game controller), so they exist by then. Flags are set once and
// never switched off while the game runs; they are not stored.
#pragma once

#include <string_view>

#include "platform/scene/Component.h"

class GameObject;
class Scene;

class FeatureManager : public Component {
public:
  static inline FeatureManager* instance = nullptr;
  bool debugMode = false;  // a switch for the makers, not read

  void Awake() override;
  void OnDestroy() override;
  void Reset();

  // One child of `parent` per feature listed in `json` (content/features.json):
  //   {"features": [{"name": "FeatureMaps", "state": "Validated", "ABGroup": ""}, ...]}
  // An unknown name is skipped and a state other than "Validated" counts as Testing, each
  // with a log line. Returns how many features were added.
  static int AddFeatures(Scene& scene, GameObject& parent, std::string_view json);
};
